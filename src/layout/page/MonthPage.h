#pragma once

#include "PageSettings.h"
#include "layout/CalendarGeometry.h"
#include "layout/CalendarSettings.h"
#include "layout/Canvas.h"
#include "layout/TextMeasurer.h"

#include <vector>

namespace pluvane {

// One month drawn at a place on the sheet.
struct PlacedMonth {
    CalendarSettings settings; // its year, month and title month
    CalendarGeometry geometry; // from its own origin, in page units
    int left = 0;              // where that origin sits on the sheet
    int top = 0;
};

struct MonthPageLayout {
    PlacedMonth month;
    // With page.miniMonths: the month before and the month after, small.
    std::vector<PlacedMonth> miniMonths;
};

// A month filling the printable area: the title band at the top, a tenth of
// the area's height or less so the title fits across, then the weekday band
// and the grid, seven equal columns centred across the area and the week
// rows (the month's own, or always six) sharing the height left.
//
// The months before and after, when asked for, go where they cover no day:
// in the empty cells before the 1st (the month before) and after the last
// day (the month after) when there are at least two, else in the title
// band, beside the title (which is then fitted into the width they leave).
MonthPageLayout monthPageLayout(
    const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer);

void drawPlacedMonth(Canvas& canvas, const PlacedMonth& month);
void drawMonthPage(Canvas& canvas, const MonthPageLayout& layout);

} // namespace pluvane
