/*
 * Lays out the twelve months of one year on one sheet and draws them. yearPageLayout fits the year
 * title at the top of the printable area, splits the rest into a grid of equal boxes and places
 * one month in each. drawYearPage then draws the title and every placed month through
 * drawPlacedMonth, taking its font and colour from the settings it is given rather than from the
 * layout.
 */
#include "YearPage.h"

#include "FittedMonth.h"
#include "layout/CalendarTitle.h"
#include "layout/MonthFacts.h"

#include <algorithm>

namespace pluvane {

YearPageLayout yearPageLayout(const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer)
{
    const PageRect area = printableArea(page);
    const PaperSize sheet = sheetOf(page);
    // A sheet wider than tall takes four months across and three down; any other sheet, a square
    // one included, takes three across and four down.
    const int across = sheet.width > sheet.height ? 4 : 3;
    const int down = 12 / across;

    YearPageLayout layout;
    CalendarSettings year = settings;
    year.month = year.titlemonth = 1;
    layout.title = calendarYearTitle(year);
    layout.titleHeight = fittedTextHeight(measurer, settings.font, layout.title, area.height / 12, area.width);
    FontSpec titleFont = settings.font;
    titleFont.height = -layout.titleHeight;
    const int titleWidth = measurer.textWidth(titleFont, layout.title);
    // A tukiiti of 0 puts the title at the left, 2 at the right, and any other value centres it.
    layout.titleLeft = settings.tukiiti == 0 ? area.left
        : settings.tukiiti == 2              ? area.right() - titleWidth
                                             : area.left + (area.width - titleWidth) / 2;
    layout.titleTop = area.top;

    const int gapX = area.width / 30;
    const int gapY = area.height / 25;
    const int monthsTop = area.top + layout.titleHeight + gapY;
    const int boxWidth = (area.width - (across - 1) * gapX) / across;
    // Example: an area 2000 wide with four across has gapX 66 and boxes (2000 - 3 * 66) / 4 = 450
    // wide.
    const int boxHeight = (area.bottom() - monthsTop - (down - 1) * gapY) / down;

    // One title height for all twelve: the one at which the widest title fits.
    int monthTitleHeight = boxHeight / 9;
    // Each pass passes the height found so far as the next maximum, so the height can only shrink
    // and ends at the one the widest title allows.
    for (int month = 1; month <= 12; ++month) {
        CalendarSettings s = settings;
        s.month = s.titlemonth = month;
        monthTitleHeight = fittedTextHeight(measurer, s.font, calendarTitle(s), monthTitleHeight, boxWidth);
    }
    // The months' measures all come from January's: only the month facts differ.
    for (int month = 1; month <= 12; ++month) {
        PlacedMonth& placed = layout.months[month - 1];
        placed.settings = settings;
        placed.settings.month = placed.settings.titlemonth = month;
        if (month == 1) {
            // Six week rows for every month, so the boxes and cells match whatever rows a month
            // needs.
            placed.geometry = fittedMonthGeometry(
                placed.settings, boxWidth, boxHeight, monthTitleHeight, 6, measurer, page.fontHeight);
        } else {
            // Copying January's geometry keeps the cells, fonts and picwidth equal across the
            // sheet; only the first column and the day count are redone.
            placed.geometry = layout.months[0].geometry;
            const MonthFacts facts = monthFacts(placed.settings.year, month);
            placed.geometry.firstcol = firstColumnOf(placed.settings, facts);
            placed.geometry.daycount = facts.daycount;
        }
        const int column = (month - 1) % across;
        const int row = (month - 1) / across;
        // Each month is centred across its box, and months fill the grid row by row: with three
        // across, April opens the second row.
        placed.left = area.left + column * (boxWidth + gapX) + (boxWidth - placed.geometry.picwidth) / 2;
        placed.top = monthsTop + row * (boxHeight + gapY);
    }
    return layout;
}

void drawYearPage(Canvas& canvas, const CalendarSettings& settings, const YearPageLayout& layout)
{
    canvas.setBrushClear();
    FontSpec titleFont = settings.font;
    titleFont.height = -layout.titleHeight;
    canvas.setFont(titleFont);
    canvas.setFontColor(settings.moncolor);
    canvas.textOut(layout.titleLeft, layout.titleTop, layout.title);
    for (const PlacedMonth& month : layout.months)
        drawPlacedMonth(canvas, month);
}

} // namespace pluvane
