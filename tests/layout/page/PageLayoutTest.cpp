// Pages to print: paper sizes, the printable area, and month and year pages
// whose every day number lies in its own cell inside the printable area.

#include "support/LoggingCanvas.h"

#include "layout/CalendarTitle.h"
#include "layout/MonthFacts.h"
#include "layout/page/MonthPage.h"
#include "layout/page/YearPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

using namespace pluvane;
using fixtures::CanvasCall;
using fixtures::LoggingCanvas;

namespace {

// Widths that grow with the height, as a real font's do: an ASCII character
// is 0.6 of the height wide, any other character the full height.
class ProportionalMeasurer final : public TextMeasurer {
public:
    // Each ASCII byte counts six tenths of the height and each UTF-8 lead byte ten tenths, while
    // continuation bytes count nothing. A multibyte character is therefore counted once, at full
    // height. "May" at height 20 is 18 tenths, 36 pixels; "令和" is 20 tenths, 40 pixels.
    int textWidth(const FontSpec& font, std::string_view text) const override
    {
        int tenths = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80)
                tenths += 6;
            else if (byte >= 0xC0)
                tenths += 10;
        }
        // The tenths are summed before one truncating division, so rounding happens once per text
        // rather than once per character: "12" at height 15 gives 12 * 15 / 10 = 18.
        return tenths * font.characterHeight() / 10;
    }
};

// Layouts and checks share this one measurer, so a width the test reckons is the width the layout
// planned with.
const ProportionalMeasurer measurer;

// A calendar of one month with no page settings. The font and the day numbers share one colour,
// which the year-page test expects on every ordinary weekday.
CalendarSettings monthOf(int year, int month)
{
    CalendarSettings s;
    s.year = year;
    s.month = s.titlemonth = month;
    s.font.color = s.daycolor = 0x112233;
    return s;
}

// The result of namedPaperSize is dereferenced unchecked, so callers must pass a name the table
// knows; "b6" and "" return nothing.
PageSettings pageOf(std::string_view paper, bool landscape = false)
{
    PageSettings page;
    page.paper = *namedPaperSize(paper);
    page.landscape = landscape;
    return page;
}

// The weekday of a day, 0 Sunday .. 6 Saturday, by the standard library's
// calendar rather than ours.
int weekdayOf(int year, int month, int day)
{
    using namespace std::chrono;
    // The weekday is taken from std::chrono rather than from the code under test, so the two are
    // checked against each other; c_encoding gives 0 for Sunday.
    return static_cast<int>(weekday(sys_days(std::chrono::year(year) / month / day)).c_encoding());
}

// The column of the month's first day, from its first weekday.
int expectedFirstColumn(const CalendarSettings& s)
{
    const int w = weekdayOf(s.year, s.month, 1);
    // Monday-first columns move each weekday one place left and put Sunday last. Monday 1 becomes
    // column 0 and Sunday 0 becomes column 6. March 2027 opens on a Monday, so it starts in column
    // 1 with Sunday first and in column 0 with Monday first.
    return s.firstWeekday == FirstWeekday::Monday ? (w + 6) % 7 : w;
}

bool inside(const PageRect& area, int x, int y)
{
    // All four edges are inclusive, so a cell ending exactly on the area's right() or bottom()
    // still counts as inside.
    return x >= area.left && x <= area.right() && y >= area.top && y <= area.bottom();
}

// Every day number's text box lies in its own cell, which lies in the
// printable area; so do every rule and the title.
void expectMonthInside(const PlacedMonth& m, const PageRect& area, const LoggingCanvas& canvas)
{
    const CalendarGeometry& g = m.geometry;
    EXPECT_EQ(g.firstcol, expectedFirstColumn(m.settings));
    // The first daycount texts drawn are the day numbers, 1 upward in order; the text at index
    // daycount is the title, which later tests read.
    const std::vector<CanvasCall> texts = canvas.ofKind(CanvasCall::TextOut);
    ASSERT_GE(texts.size(), static_cast<std::size_t>(g.daycount));
    for (int day = 1; day <= g.daycount; ++day) {
        const CanvasCall& t = texts[static_cast<std::size_t>(day - 1)];
        ASSERT_EQ(t.text, std::to_string(day));
        // Cells run row by row, seven to a row. With firstcol 1, day 31 is cell 31: column 3, row
        // 4.
        const int cell = g.firstcol + day - 1;
        const int cellLeft = m.left + (cell % 7) * g.cellwidth;
        const int cellTop = m.top + g.gridtop + (cell / 7) * g.cellheight;
        FontSpec font;
        // The logged height goes back into a FontSpec, so the width is measured at the same size
        // the number was drawn.
        font.height = t.fontHeight;
        const int width = measurer.textWidth(font, t.text);
        EXPECT_GE(t.x, cellLeft) << "day " << day;
        EXPECT_LE(t.x + width, cellLeft + g.cellwidth) << "day " << day;
        EXPECT_GE(t.y, cellTop) << "day " << day;
        // The logged height is the negative of the layout's, as the font-height test shows with 42
        // logged as -42. Subtracting it therefore adds the text's height: a number at y 100 with
        // -42 must end by the cell's bottom at 142 or lower.
        EXPECT_LE(t.y - t.fontHeight, cellTop + g.cellheight) << "day " << day;
        EXPECT_TRUE(inside(area, cellLeft, cellTop) && inside(area, cellLeft + g.cellwidth, cellTop + g.cellheight))
            << "day " << day;
    }
    // Only pen moves, line ends and text origins are checked, which covers every rule and the
    // title as well as the numbers.
    for (const CanvasCall& c : canvas.calls) {
        if (c.kind == CanvasCall::MoveTo || c.kind == CanvasCall::LineTo || c.kind == CanvasCall::TextOut) {
            EXPECT_TRUE(inside(area, c.x, c.y)) << c.text << " at " << c.x << "," << c.y;
        }
    }
}

// Sizes are in tenths of a millimetre, width first, portrait.
TEST(PaperSize, NamedSizesInMillimetres)
{
    struct Case {
        const char* name;
        int widthMm10, heightMm10;
    };
    for (const Case& c :
        { Case { "a3", 2970, 4200 }, Case { "a4", 2100, 2970 }, Case { "a5", 1480, 2100 }, Case { "b4", 2570, 3640 },
            Case { "b5", 1820, 2570 }, Case { "letter", 2159, 2794 }, Case { "hagaki", 1000, 1480 } })
        EXPECT_EQ(namedPaperSize(c.name), (PaperSize { c.widthMm10, c.heightMm10 })) << c.name;
    EXPECT_FALSE(namedPaperSize("b6"));
    EXPECT_FALSE(namedPaperSize(""));
}

TEST(PageSettings, LandscapeTurnsTheSheetAndMarginsLeaveThePrintableArea)
{
    PageSettings page = pageOf("a4", true);
    // Landscape swaps the sheet's sides. The printable area is the sheet less a margin of 100 each
    // side: 2970 - 200 = 2770 wide.
    EXPECT_EQ(sheetOf(page), (PaperSize { 2970, 2100 }));
    EXPECT_EQ(printableArea(page), (PageRect { 100, 100, 2770, 1900 }));
    page.paper = { 1820, 2570 };
    page.landscape = false;
    page.margin = 150;
    EXPECT_EQ(sheetOf(page), (PaperSize { 1820, 2570 }));
    // A 150 margin on b5 leaves 1820 - 300 = 1520 by 2570 - 300 = 2270.
    EXPECT_EQ(printableArea(page), (PageRect { 150, 150, 1520, 2270 }));
    page.margin = 1000;
    // A margin wider than half the sheet would leave 1820 - 2000 = -180, which is held at 0.
    EXPECT_EQ(printableArea(page).width, 0);
}

TEST(MonthPage, FillsThePrintableAreaWithEveryDayInItsCell)
{
    struct Case {
        const char* paper;
        bool landscape;
        int year, month;
        bool sixWeeks;
        FirstWeekday first;
        TitleText title;
        int rows;
    };
    // Expected rows follow from the first column and the day count. February 2015 opens on Sunday
    // with 28 days, 4 rows, or 6 when sixWeeks forces them. January 2027 opens on Friday, 5 + 31 =
    // 36 cells, 6 rows, or 35 cells and 5 rows with Monday first.
    const Case cases[] = {
        { "a4", false, 2027, 3, false, FirstWeekday::Sunday, TitleText::Month, 5 },
        { "a4", true, 2015, 2, false, FirstWeekday::Sunday, TitleText::English, 4 },
        { "a4", true, 2015, 2, true, FirstWeekday::Sunday, TitleText::English, 6 },
        { "hagaki", false, 2027, 1, false, FirstWeekday::Sunday, TitleText::EraMonth, 6 },
        { "b4", false, 2027, 1, false, FirstWeekday::Monday, TitleText::YearMonth, 5 },
        { "letter", true, 2020, 2, false, FirstWeekday::Sunday, TitleText::English, 5 },
        { "b5", false, 2026, 8, false, FirstWeekday::Sunday, TitleText::English, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.year) + "-" + std::to_string(c.month));
        CalendarSettings s = monthOf(c.year, c.month);
        s.firstWeekday = c.first;
        s.titleText = c.title;
        PageSettings page = pageOf(c.paper, c.landscape);
        page.sixWeeks = c.sixWeeks;
        const PageRect area = printableArea(page);
        const PlacedMonth m = monthPageLayout(s, page, measurer).month;
        EXPECT_EQ(m.geometry.weekrows, c.rows);
        // The grid fills the area: at most a few units short each way.
        EXPECT_GT(m.geometry.picwidth, area.width - 7);
        EXPECT_GT(m.geometry.picheight, area.height - c.rows);
        EXPECT_LE(m.geometry.picheight, area.height);
        // The numbers are scaled to the cells, not left at the picture's 12.
        EXPECT_GT(m.geometry.fontheight, m.geometry.cellheight / 4);
        LoggingCanvas canvas(measurer);
        drawPlacedMonth(canvas, m);
        expectMonthInside(m, area, canvas);
        // The title fits across the area.
        const std::vector<CanvasCall> texts = canvas.ofKind(CanvasCall::TextOut);
        // The title is the first text after the day numbers.
        const CanvasCall& title = texts[static_cast<std::size_t>(m.geometry.daycount)];
        EXPECT_EQ(title.text, calendarTitle(s));
        FontSpec font;
        font.height = title.fontHeight;
        EXPECT_LE(title.x + measurer.textWidth(font, title.text), area.right());
    }
}

TEST(MonthPage, AGivenFontHeightIsKept)
{
    PageSettings page = pageOf("a4");
    page.fontHeight = 42;
    // A fixed font height on the page overrides the size scaled from the cells.
    const PlacedMonth m = monthPageLayout(monthOf(2027, 3), page, measurer).month;
    EXPECT_EQ(m.geometry.fontheight, 42);
    LoggingCanvas canvas(measurer);
    drawPlacedMonth(canvas, m);
    EXPECT_EQ(canvas.ofKind(CanvasCall::TextOut).front().fontHeight, -42);
}

bool overlap(const PageRect& a, const PageRect& b)
{
    // The inequalities are strict, so boxes that only share an edge do not overlap.
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

PageRect boxOf(const PlacedMonth& m)
{
    // A placed month's box runs from its left and top over its whole picture.
    return { m.left, m.top, m.geometry.picwidth, m.geometry.picheight };
}

// The months before and after sit in empty cells or in the title band, and
// cover no day, not the title and not each other.
TEST(MonthPage, MiniMonthsCoverNoDayNorTheTitle)
{
    struct Case {
        const char* paper;
        bool landscape;
        int year, month;
        bool sixWeeks;
        int tukiiti;
        bool beforeInTitleBand, afterInTitleBand;
    };
    const Case cases[] = {
        { "a4", false, 2027, 3, false, 1, true, false },     // starts on Monday; three cells after the 31st
        { "b5", false, 2026, 8, false, 1, false, false },    // starts on Saturday, six rows
        { "a4", true, 2015, 2, false, 0, true, true },       // four full rows, title on the left
        { "a4", true, 2015, 2, true, 2, true, false },       // six rows: two empty ones after
        { "hagaki", false, 2026, 1, false, 2, false, true }, // four cells before; none after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.year) + "-" + std::to_string(c.month));
        CalendarSettings s = monthOf(c.year, c.month);
        s.tukiiti = c.tukiiti;
        s.titleText = TitleText::English;
        PageSettings page = pageOf(c.paper, c.landscape);
        page.sixWeeks = c.sixWeeks;
        page.miniMonths = true;
        const PageRect area = printableArea(page);
        const MonthPageLayout layout = monthPageLayout(s, page, measurer);
        ASSERT_EQ(layout.miniMonths.size(), 2U);
        const PlacedMonth& m = layout.month;
        const CalendarGeometry& g = m.geometry;

        LoggingCanvas canvas(measurer);
        drawPlacedMonth(canvas, m);
        const CanvasCall title = canvas.ofKind(CanvasCall::TextOut)[static_cast<std::size_t>(g.daycount)];
        FontSpec titleFont;
        titleFont.height = title.fontHeight;
        // The title box starts at the text's origin and is as tall as the negated logged height,
        // which is positive.
        const PageRect titleBox { title.x, title.y, measurer.textWidth(titleFont, title.text), -title.fontHeight };

        // The month before January is December and the one after December is January; the year
        // steps back only for the December before January.
        const int expectedMonths[2] = { c.month == 1 ? 12 : c.month - 1, c.month == 12 ? 1 : c.month + 1 };
        const bool inTitleBand[2] = { c.beforeInTitleBand, c.afterInTitleBand };
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "before" : "after");
            const PlacedMonth& mini = layout.miniMonths[static_cast<std::size_t>(i)];
            EXPECT_EQ(mini.settings.month, expectedMonths[i]);
            EXPECT_EQ(mini.settings.year, c.year + (c.month == 1 && i == 0 ? -1 : 0));
            const PageRect box = boxOf(mini);
            EXPECT_GT(box.width, 0);
            EXPECT_TRUE(inside(area, box.left, box.top) && inside(area, box.right(), box.bottom()));
            // A small month sits in the title band exactly when it ends at or above the grid's top
            // rule.
            EXPECT_EQ(box.bottom() <= m.top + g.topRule(), inTitleBand[i]);
            EXPECT_FALSE(overlap(box, titleBox));
            for (int day = 1; day <= g.daycount; ++day) {
                const int cell = g.firstcol + day - 1;
                const PageRect cellBox { m.left + (cell % 7) * g.cellwidth,
                    m.top + g.gridtop + (cell / 7) * g.cellheight, g.cellwidth, g.cellheight };
                EXPECT_FALSE(overlap(box, cellBox)) << "day " << day;
            }
            // The small month keeps to its box and shows its own title.
            LoggingCanvas miniCanvas(measurer);
            drawPlacedMonth(miniCanvas, mini);
            // Each small month is checked against its own box as its printable area, so its days
            // and title must stay within it.
            expectMonthInside(mini, box, miniCanvas);
            EXPECT_EQ(miniCanvas.ofKind(CanvasCall::TextOut)[static_cast<std::size_t>(mini.geometry.daycount)].text,
                calendarTitle(mini.settings));
        }
        EXPECT_FALSE(overlap(boxOf(layout.miniMonths[0]), boxOf(layout.miniMonths[1])));
    }
}

TEST(YearTitle, MatchesTheTitleForm)
{
    struct Case {
        int year;
        TitleText form;
        const char* title;
    };
    // The settings say May, yet 2019 is titled 平成31年 and 1989 昭和64年, the eras in force as each
    // year opened.
    for (const Case& c : { Case { 2027, TitleText::Month, "2027" }, Case { 2027, TitleText::English, "2027" },
             Case { 2027, TitleText::YearMonth, "2027年" }, Case { 2027, TitleText::EraMonth, "令和9年" },
             Case { 2019, TitleText::EraMonth, "平成31年" }, Case { 1989, TitleText::EraMonth, "昭和64年" },
             Case { 1990, TitleText::EraMonth, "平成2年" }, Case { 1927, TitleText::EraMonth, "昭和2年" } }) {
        CalendarSettings s = monthOf(c.year, 5);
        s.titleText = c.form;
        EXPECT_EQ(calendarYearTitle(s), c.title) << c.year;
    }
}

// The days off of one year from the published list in the test data.
std::set<std::pair<int, int>> publishedDaysOff(int year)
{
    // The path is fixed by the build. If the file cannot be read, the set stays empty and the
    // count check below fails.
    std::ifstream in(PLUVANE_TEST_DATA_DIR "/jp-holidays-1970-2050.csv");
    std::set<std::pair<int, int>> days;
    std::string line;
    // Only lines longer than ten characters that begin with the year and a dash are used. Month
    // and day are read from fixed columns, so "2027-05-03,…" gives (5, 3).
    while (std::getline(in, line))
        if (line.size() > 10 && line.starts_with(std::to_string(year) + "-"))
            days.insert({ std::stoi(line.substr(5, 2)), std::stoi(line.substr(8, 2)) });
    return days;
}

TEST(YearPage, TwelveMonthsSideBySideWithTheirHolidaysRed)
{
    const std::set<std::pair<int, int>> daysOff = publishedDaysOff(2027);
    // The list holds 17 days off in 2027; a different count means the data is not the one these
    // checks expect.
    ASSERT_EQ(daysOff.size(), 17U);
    for (const bool landscape : { true, false }) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        CalendarSettings s = monthOf(2027, 1);
        s.holidays = HolidayCalendar::Japan;
        s.saturdayColor = 0xFF0000;
        s.titleText = TitleText::EraMonth;
        const PageSettings page = pageOf("a4", landscape);
        const PageRect area = printableArea(page);
        const YearPageLayout layout = yearPageLayout(s, page, measurer);
        EXPECT_EQ(layout.title, "令和9年");
        std::set<int> columns, rows;
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(month);
            const PlacedMonth& m = layout.months[static_cast<std::size_t>(month - 1)];
            columns.insert(m.left);
            rows.insert(m.top);
            EXPECT_EQ(m.settings.month, month);
            EXPECT_EQ(m.geometry.daycount, monthFacts(2027, month).daycount);
            // Below the year's title and clear of the next month each way.
            EXPECT_GE(m.top, layout.titleTop + layout.titleHeight);
            // Landscape lays the months out four across in three rows, portrait three across in
            // four rows.
            const int across = landscape ? 4 : 3;
            // A month that is not last in its row must end before the next month starts;
            // layout.months[month] is that next month, counted from zero.
            if (month % across != 0) {
                EXPECT_LT(m.left + m.geometry.picwidth, layout.months[static_cast<std::size_t>(month)].left);
            }
            // The month directly below is `across` places further on, so its top must be below
            // this month's bottom.
            if (month + across <= 12) {
                EXPECT_LT(
                    m.top + m.geometry.picheight, layout.months[static_cast<std::size_t>(month - 1 + across)].top);
            }

            LoggingCanvas canvas(measurer);
            drawPlacedMonth(canvas, m);
            expectMonthInside(m, area, canvas);
            const std::vector<CanvasCall> texts = canvas.ofKind(CanvasCall::TextOut);
            EXPECT_EQ(
                texts[static_cast<std::size_t>(m.geometry.daycount)].text, "令和9年" + std::to_string(month) + "月");
            for (int day = 1; day <= m.geometry.daycount; ++day) {
                const int weekday = weekdayOf(2027, month, day);
                const bool red = weekday == 0 || daysOff.contains({ month, day });
                // Sundays and days off in the list are red before anything else, so a Saturday
                // holiday is red too. Other Saturdays take saturdayColor and all other days the
                // day colour.
                const TColor expected = red ? clRed : (weekday == 6 ? 0xFF0000 : s.daycolor);
                EXPECT_EQ(texts[static_cast<std::size_t>(day - 1)].color, expected) << "day " << day;
            }
        }
        // Distinct lefts and tops count the grid's columns and rows: four by three in landscape,
        // three by four in portrait.
        EXPECT_EQ(columns.size(), landscape ? 4U : 3U);
        EXPECT_EQ(rows.size(), landscape ? 3U : 4U);

        LoggingCanvas page1(measurer);
        // On the year page the year's title is the first text drawn, and its origin must lie in
        // the printable area.
        drawYearPage(page1, s, layout);
        const std::vector<CanvasCall> texts = page1.ofKind(CanvasCall::TextOut);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().text, "令和9年");
        EXPECT_TRUE(inside(area, texts.front().x, texts.front().y));
    }
}

} // namespace
