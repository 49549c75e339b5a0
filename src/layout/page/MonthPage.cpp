#include "MonthPage.h"

#include "FittedMonth.h"
#include "layout/CalendarTitle.h"

#include <algorithm>

namespace pluvane {

PlacedMonth monthPageLayout(const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer)
{
    const PageRect area = printableArea(page);
    const int titleHeight
        = fittedTextHeight(measurer, settings.font, calendarTitle(settings), area.height / 10, area.width);
    PlacedMonth placed;
    placed.settings = settings;
    placed.geometry = fittedMonthGeometry(settings, area.width, area.height, titleHeight,
        page.sixWeeks ? 6 : weekRowsUsed(settings), measurer, page.fontHeight);
    placed.left = area.left + (area.width - placed.geometry.picwidth) / 2;
    placed.top = area.top;
    return placed;
}

void drawMonthPage(Canvas& canvas, const PlacedMonth& month)
{
    drawMonthAt(canvas, month.settings, month.geometry, month.left, month.top);
}

} // namespace pluvane
