#include "MonthPage.h"

#include "FittedMonth.h"
#include "PageCellText.h"
#include "layout/CalendarTitle.h"
#include "layout/celltext/CellTextSources.h"

#include <algorithm>

namespace pluvane {

namespace {

// The empty cells a small month takes, at least this many side by side.
constexpr int cellsForMiniMonth = 2;

CalendarSettings monthBeside(const CalendarSettings& settings, int step)
{
    CalendarSettings s = settings;
    const int index = settings.year * 12 + (settings.month - 1) + step;
    s.year = index / 12;
    s.month = s.titlemonth = index % 12 + 1;
    return s;
}

// A small month in a box: no wider than it is worth for its height, centred
// across the box, ruled by rows only so its small numbers stay readable, and
// the numbers as large as its small cells allow.
PlacedMonth miniMonthIn(const CalendarSettings& settings, const PageRect& box, const TextMeasurer& measurer)
{
    PlacedMonth mini;
    mini.settings = settings;
    // Too small for lines beneath their numbers.
    mini.settings.cellText = {};
    mini.settings.events.clear();
    mini.settings.ptn = static_cast<int>(RulingPattern::RowsOnly);
    const int width = std::min(box.width, box.height * 8 / 5);
    const int titleHeight = std::max(1, box.height / 9);
    const CalendarGeometry first = fittedMonthGeometry(settings, width, box.height, titleHeight, 6, measurer, {});
    const int numbers
        = fittedTextHeight(measurer, settings.font, "33", first.cellheight * 4 / 5, first.cellwidth * 4 / 5);
    mini.geometry = fittedMonthGeometry(settings, width, box.height, titleHeight, 6, measurer, numbers);
    mini.left = box.left + (box.width - mini.geometry.picwidth) / 2;
    mini.top = box.top;
    return mini;
}

} // namespace

MonthPageLayout monthPageLayout(
    const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer)
{
    const PageRect area = printableArea(page);
    const int rows = page.sixWeeks ? 6 : weekRowsUsed(settings);
    const CalendarSettings before = monthBeside(settings, -1);
    const CalendarSettings after = monthBeside(settings, 1);

    // Which small months go into empty cells: that needs only the month facts.
    const MonthFacts facts = monthFacts(settings.year, settings.month);
    const int leading = firstColumnOf(settings, facts);
    // After the last day: the rest of its row, or a whole empty last row.
    const int lastRowStart = 7 * (rows - 1);
    const int afterStart = std::max(leading + facts.daycount, lastRowStart);
    const int trailing = 7 * rows - afterStart;
    const bool beforeInCells = leading >= cellsForMiniMonth;
    const bool afterInCells = trailing >= cellsForMiniMonth;
    const bool titleBandMinis = page.miniMonths && (!beforeInCells || !afterInCells);

    // Small months in the title band make it taller; they are two columns
    // wide at most and keep the title that far from either side.
    const int titleBand = area.height / (titleBandMinis ? 7 : 10);
    const int gap = area.width / 70;
    const int miniWidth = std::min(2 * area.width / 7, titleBand * 8 / 5);
    const int titleRoom = titleBandMinis ? area.width - 2 * (miniWidth + gap) : area.width;

    MonthPageLayout layout;
    PlacedMonth& placed = layout.month;
    placed.settings = settings;
    const int titleHeight = fittedTextHeight(measurer, settings.font, calendarTitle(settings), titleBand, titleRoom);
    placed.geometry
        = fittedMonthGeometry(settings, area.width, area.height, titleHeight, rows, measurer, page.fontHeight);
    if (const int slots = cellTextSlots(settings); slots > 0) {
        // The numbers give the lines beneath them two thirds of the cell.
        CalendarGeometry& g = placed.geometry;
        if (!page.fontHeight)
            g.fontheight = fittedTextHeight(measurer, settings.font, "33", g.cellheight / 3, g.cellwidth * 3 / 5);
        g.cellText = pageCellTextLayout(settings, g, measurer, slots);
    }
    placed.left = area.left + (area.width - placed.geometry.picwidth) / 2;
    placed.top = area.top;
    if (!page.miniMonths)
        return layout;

    const CalendarGeometry& g = placed.geometry;
    const int pad = std::max(1, std::min(g.cellwidth, g.cellheight) / 12);
    const int bandHeight = g.topRule() - pad;
    // In the title band, on the side away from the title.
    const auto inTitleBand = [&](int slot) {
        int x = area.left + slot * (miniWidth + gap); // slots 0 and 1 from the left
        if (settings.tukiiti == 1 && slot == 1)
            x = area.right() - miniWidth;
        else if (settings.tukiiti == 0)
            x = area.right() - (2 - slot) * miniWidth - (1 - slot) * gap;
        return PageRect { x, area.top, miniWidth, bandHeight };
    };
    const auto cells = [&](int firstCell, int count) {
        return PageRect { placed.left + (firstCell % 7) * g.cellwidth + pad,
            placed.top + g.gridtop + (firstCell / 7) * g.cellheight + pad, count * g.cellwidth - 2 * pad,
            g.cellheight - 2 * pad };
    };
    layout.miniMonths.push_back(miniMonthIn(before, beforeInCells ? cells(0, leading) : inTitleBand(0), measurer));
    layout.miniMonths.push_back(
        miniMonthIn(after, afterInCells ? cells(leading + facts.daycount, trailing) : inTitleBand(1), measurer));
    return layout;
}

void drawPlacedMonth(Canvas& canvas, const PlacedMonth& month)
{
    drawMonthAt(canvas, month.settings, month.geometry, month.left, month.top);
}

void drawMonthPage(Canvas& canvas, const MonthPageLayout& layout)
{
    drawPlacedMonth(canvas, layout.month);
    for (const PlacedMonth& mini : layout.miniMonths)
        drawPlacedMonth(canvas, mini);
}

} // namespace pluvane
