#pragma once

#include "PageSettings.h"
#include "layout/CalendarGeometry.h"
#include "layout/CalendarSettings.h"
#include "layout/Canvas.h"
#include "layout/TextMeasurer.h"

namespace pluvane {

// One month drawn at a place on the sheet.
struct PlacedMonth {
    CalendarSettings settings; // its year, month and title month
    CalendarGeometry geometry; // from its own origin, in page units
    int left = 0;              // where that origin sits on the sheet
    int top = 0;
};

// A month filling the printable area: the title band at the top, a tenth of
// the area's height or less so the title fits across, then the weekday band
// and the grid, seven equal columns centred across the area and the week
// rows (the month's own, or always six) sharing the height left.
PlacedMonth monthPageLayout(const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer);

void drawMonthPage(Canvas& canvas, const PlacedMonth& month);

} // namespace pluvane
