#pragma once

#include "layout/CalendarGeometry.h"
#include "layout/CalendarSettings.h"
#include "layout/TextMeasurer.h"

namespace pluvane {

// The least character height of the lines beneath a page's day numbers, in
// page units: 1.2 mm, about 3.4 points, still read on a printed sheet.
inline constexpr int leastPageCellTextHeight = 12;

// The lines' character height on a page: two thirds of the day numbers', as
// in a picture, at least leastPageCellTextHeight, and no more than lets
// seven full-width characters (a holiday name such as 勤労感謝の日 with one
// to spare) across the cell's room for lines.
int pageCellTextFontHeight(int numberHeight, int cellwidth);

// Where `lineSlots` lines go in the fixed cells of a page month whose
// geometry is fitted (its fontheight the page's day numbers): the number at
// the top of the cell, the lines below it at pageCellTextFontHeight, made
// smaller (not below leastPageCellTextHeight) until four lines fit, or
// lineSlots when fewer; then as many lines as the cell's height holds, at
// most lineSlots; no lines when none fits.
CellTextLayout pageCellTextLayout(
    const CalendarSettings& settings, const CalendarGeometry& geometry, const TextMeasurer& measurer, int lineSlots);

} // namespace pluvane
