#pragma once

#include "layout/CalendarSettings.h"
#include "layout/TextMeasurer.h"

namespace pluvane {

// Where the lines of cell text go in every cell, in pixels.
struct CellTextLayout {
    int lines = 0;      // line slots every cell holds (not `slots`, which Qt takes for a word of its own)
    int fontheight = 0; // the lines' character height
    int lineheight = 0; // from one line's top to the next
    int top = 0;        // from the top of a day row to the first line
    int growth = 0;     // what the lines add to the cell height

    bool operator==(const CellTextLayout&) const = default;
};

// The lines' character height: two thirds of the day numbers', the height of
// the weekday labels, so the picture keeps its two sizes of text besides the
// title; at the default 12 pixels that is 8 pixels, 6 points at 96 dpi, as
// printed calendars set their 六曜.
int cellTextFontHeight(int fontheight);

// The picture's font at the lines' height: the same face and style.
FontSpec cellTextFont(const CalendarSettings& settings, int fontheight);

// The layout for `lineSlots` lines beneath the day numbers, none for 0. The
// number keeps the place it has in a cell without lines; the lines start
// below its line of text (below the number band's rule in pattern 2) and the
// cell grows to hold them with the room below that the number had.
CellTextLayout cellTextLayout(const CalendarSettings& settings, const TextMeasurer& measurer, int lineSlots);

} // namespace pluvane
