#pragma once

// Cell text flows in one direction: each kind of text is a CellTextSource
// that gives every day of a span its lines; monthCellText (MonthCellText.h)
// gathers the sources a calendar's settings name (CellTextSources.h) into the
// lines of each cell, and drawCellText (CellTextDrawing.h) puts them beneath
// the day numbers. The drawer knows nothing of where lines come from.

#include "layout/Color.h"

#include <chrono>
#include <string>
#include <vector>

namespace pluvane {

// What colour a line of cell text is drawn in; the drawer turns a role into
// the picture's colour.
enum class CellTextRole {
    Plain,   // the day colour
    Holiday, // the holiday colour, the red of holidays' numbers
};

struct CellLine {
    std::string text; // UTF-8, one line
    CellTextRole role = CellTextRole::Plain;

    bool operator==(const CellLine&) const = default;
};

// The lines of one day; empty when the source has nothing to say of it.
using DayLines = std::vector<CellLine>;

// One kind of cell text.
class CellTextSource {
public:
    virtual ~CellTextSource() = default;

    // The lines every cell keeps for this source, whether or not a day uses
    // them. A day with more lines than this shows the first slots - 1 and
    // "+N" for the N it leaves out.
    virtual int lineSlots() const = 0;

    // The lines of each day from `first` to `last` inclusive, one entry per
    // day in order.
    virtual std::vector<DayLines> linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const = 0;
};

} // namespace pluvane
