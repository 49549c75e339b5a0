#include "FittedMonth.h"

#include "ShiftedCanvas.h"
#include "layout/CalendarDrawing.h"

#include <algorithm>

namespace pluvane {

namespace {

// The space the drawing leaves between the title and the rule below it.
constexpr int titleGap = 5;

// Texts are first measured at one large height and scaled from there:
// widths grow nearly in step with the height, and one size measured for
// every estimate keeps a measurer's font cache small.
constexpr int referenceHeight = 1000;

int estimatedFit(const TextMeasurer& measurer, FontSpec font, std::string_view text, int maxHeight, int maxWidth)
{
    font.height = -referenceHeight;
    const long long width = measurer.textWidth(font, text);
    if (width > 0)
        maxHeight = static_cast<int>(std::min<long long>(maxHeight, std::max(0, maxWidth) * referenceHeight / width));
    return std::max(1, maxHeight);
}

// The weekday labels are two thirds of the day numbers, as in a picture,
// but no wider than their column.
int weekdayLabelHeight(
    const TextMeasurer& measurer, const FontSpec& font, WeekdayLabels labels, int dayHeight, int cellwidth)
{
    static constexpr const char* english[7] = { "SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT" };
    static constexpr const char* japanese[7] = { "日", "月", "火", "水", "木", "金", "土" };
    int height = std::max(1, 2 * dayHeight / 3);
    for (const char* label : labels == WeekdayLabels::Japanese ? japanese : english)
        height = std::min(height, estimatedFit(measurer, font, label, height, cellwidth * 17 / 20));
    return height;
}

} // namespace

int firstColumnOf(const CalendarSettings& settings, const MonthFacts& facts)
{
    return settings.firstWeekday == FirstWeekday::Monday ? (facts.firstcol + 6) % 7 : facts.firstcol;
}

int weekRowsUsed(const CalendarSettings& settings)
{
    const MonthFacts facts = monthFacts(settings.year, settings.month);
    return (firstColumnOf(settings, facts) + facts.daycount + 6) / 7;
}

int fittedTextHeight(const TextMeasurer& measurer, FontSpec font, std::string_view text, int maxHeight, int maxWidth)
{
    int height = estimatedFit(measurer, font, text, maxHeight, maxWidth);
    // Hinting can make a size a little wider than the estimate, so the
    // height to be drawn is measured itself and narrowed while it is too wide.
    for (int tries = 0; tries < 8 && height > 1; ++tries) {
        font.height = -height;
        if (measurer.textWidth(font, text) <= maxWidth)
            break;
        height = std::max(1, height * 19 / 20);
    }
    return height;
}

CalendarGeometry fittedMonthGeometry(const CalendarSettings& s, int width, int height, int titleHeight, int weekRows,
    const TextMeasurer& measurer, std::optional<int> fontHeight)
{
    const MonthFacts facts = monthFacts(s.year, s.month);
    CalendarGeometry g;
    g.firstcol = firstColumnOf(s, facts);
    g.daycount = facts.daycount;
    g.weekrows = weekRows;
    g.cellwidth = std::max(1, width / 7);
    g.picwidth = 7 * g.cellwidth;

    // The weekday band is sized from a first guess of the cells, which the
    // band itself only shortens a little.
    const int topRule = titleHeight + titleGap;
    const int roughCell = std::max(1, (height - topRule) / weekRows);
    const int roughFont = fontHeight.value_or(estimatedFit(measurer, s.font, "33", roughCell / 2, g.cellwidth * 3 / 5));
    g.weekfontheight = weekdayLabelHeight(measurer, s.font, s.weekdayLabels, roughFont, g.cellwidth);
    g.weekband = g.weekfontheight + 2;
    g.gridtop = topRule + g.weekband;
    g.cellheight = std::max(1, (height - g.gridtop) / weekRows);
    g.fontheight = fontHeight.value_or(fittedTextHeight(measurer, s.font, "33", g.cellheight / 2, g.cellwidth * 3 / 5));
    g.picheight = g.gridtop + weekRows * g.cellheight;
    return g;
}

void drawMonthAt(Canvas& canvas, const CalendarSettings& settings, const CalendarGeometry& geometry, int left, int top)
{
    CalendarSettings s = settings;
    s.font.height = -geometry.fontheight;
    ShiftedCanvas shifted(canvas, left, top);
    drawCalendar(shifted, s, geometry);
}

} // namespace pluvane
