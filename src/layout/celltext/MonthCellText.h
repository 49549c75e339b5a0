#pragma once

#include "CellTextSource.h"

#include <memory>
#include <vector>

namespace pluvane {

// What the cells of one month hold beneath their numbers: for day d,
// days[d - 1], the lines of every source in the sources' order, each source
// held to its slots.
struct MonthCellText {
    std::vector<DayLines> days;

    bool operator==(const MonthCellText&) const = default;
};

// The lines of every day of `month` in `year` from `sources`. A source that
// gives a day more lines than its slots keeps the first slots - 1 and puts
// "+N" in its last slot, N being the lines left out.
MonthCellText monthCellText(const std::vector<std::unique_ptr<CellTextSource>>& sources, int year, int month);

// The same for cells that hold `cellLines` lines at most, as on a page whose
// cells have a height of their own: a day with more lines shows the first
// cellLines - 1 and "+N" in the last, N being every line it leaves out (a
// source's "+N" counted as the N it stands for).
MonthCellText monthCellText(
    const std::vector<std::unique_ptr<CellTextSource>>& sources, int year, int month, int cellLines);

} // namespace pluvane
