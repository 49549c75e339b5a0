// Lines beneath the day numbers of a month page: their size, how many a
// page's fixed cells hold, where they go, "+N" for the lines that do not
// fit, and none on the small months.

#include "layout/page/PageCellText.h"
#include "layout/celltext/CellTextSources.h"
#include "layout/celltext/MonthCellText.h"
#include "layout/page/MonthPage.h"

#include <gtest/gtest.h>

using namespace pluvane;

namespace {

// Every character as wide as it is tall; a line 1.25 times the height.
class SquareMeasurer final : public TextMeasurer {
public:
    int textWidth(const FontSpec& font, std::string_view text) const override
    {
        int characters = 0;
        for (const char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters * font.characterHeight();
    }
    int textHeight(const FontSpec& font) const override { return font.characterHeight() * 5 / 4; }
};

const SquareMeasurer measurer;

// Day 1 has the lines it is given; every other day none.
class FirstDaySource final : public CellTextSource {
public:
    FirstDaySource(std::vector<std::string> lines, int slots) : m_lines(std::move(lines)), m_slots(slots) {}
    int lineSlots() const override { return m_slots; }
    std::vector<DayLines> linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const override
    {
        std::vector<DayLines> days(static_cast<std::size_t>((last - first).count() + 1));
        for (const std::string& line : m_lines)
            days[0].push_back({ line, CellTextRole::Plain });
        return days;
    }

private:
    std::vector<std::string> m_lines;
    int m_slots;
};

std::vector<std::string> firstDay(const std::vector<std::unique_ptr<CellTextSource>>& sources, int cellLines)
{
    const MonthCellText text = monthCellText(sources, 2027, 5, cellLines);
    std::vector<std::string> texts;
    for (const CellLine& line : text.days[0])
        texts.push_back(line.text);
    return texts;
}

CalendarSettings mayWithEvents(int eventsOnTheTwelfth)
{
    CalendarSettings s;
    s.year = 2027;
    s.month = s.titlemonth = 5;
    s.holidays = HolidayCalendar::Japan;
    s.cellText = { CellTextKind::Holiday, CellTextKind::Rokuyo };
    s.eventLines = 10;
    using namespace std::chrono;
    for (int i = 0; i < eventsOnTheTwelfth; ++i)
        s.events.push_back({ 2027y / May / 12, "予定" + std::to_string(i + 1) });
    return s;
}

PageSettings pageOf(std::string_view paper, bool landscape = false)
{
    PageSettings page;
    page.paper = *namedPaperSize(paper);
    page.landscape = landscape;
    return page;
}

} // namespace

TEST(PageCellText, ACellThatHoldsFewerLinesEndsInPlusTheRest)
{
    std::vector<std::unique_ptr<CellTextSource>> sources;
    sources.push_back(std::make_unique<FirstDaySource>(std::vector<std::string> { "a", "b", "c", "d" }, 3));
    sources.push_back(std::make_unique<FirstDaySource>(std::vector<std::string> { "p" }, 1));
    // The first source holds its four to "a", "b", "+2"; then "p".
    EXPECT_EQ(firstDay(sources, 10), (std::vector<std::string> { "a", "b", "+2", "p" }));
    EXPECT_EQ(firstDay(sources, 4), (std::vector<std::string> { "a", "b", "+2", "p" }));
    // Its "+2" stands for c and d: with "p" that is three more.
    EXPECT_EQ(firstDay(sources, 3), (std::vector<std::string> { "a", "b", "+3" }));
    EXPECT_EQ(firstDay(sources, 2), (std::vector<std::string> { "a", "+4" }));
    EXPECT_EQ(firstDay(sources, 1), (std::vector<std::string> { "+5" }));
    EXPECT_EQ(firstDay(sources, 0), (std::vector<std::string> {}));
}

TEST(PageCellText, TwoThirdsOfTheNumbersWithinReadableAndSevenCharactersAcross)
{
    const struct {
        int number, cellwidth, expected;
    } cases[] = {
        { 60, 400, 40 },  // two thirds
        { 12, 400, 12 },  // raised to 1.2 mm
        { 128, 271, 38 }, // seven full-width characters in 267
        { 5, 60, 8 },     // a narrow cell wins over the least height
        { 3, 3, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageCellTextFontHeight(c.number, c.cellwidth), c.expected) << c.number << " " << c.cellwidth;
}

// The lines that fit a page's cells, and all of them within the cell below
// the number, for every paper.
TEST(PageCellText, APageCellHoldsTheLinesItsHeightAllows)
{
    for (const char* paper : { "a4", "a5", "b5", "hagaki", "letter" }) {
        for (const bool landscape : { false, true }) {
            for (const int ptn : { 0, 1, 2 }) {
                SCOPED_TRACE(std::string(paper) + (landscape ? " landscape" : "") + " pattern " + std::to_string(ptn));
                CalendarSettings s = mayWithEvents(8);
                s.ptn = ptn;
                const MonthPageLayout layout = monthPageLayout(s, pageOf(paper, landscape), measurer);
                const CalendarGeometry& g = layout.month.geometry;
                const CellTextLayout& text = g.cellText;
                ASSERT_GT(text.lines, 0);
                EXPECT_LE(text.lines, 10);
                // Four lines at least, the text made smaller for them down to
                // its least height.
                if (text.fontheight > leastPageCellTextHeight) {
                    EXPECT_GE(text.lines, 4);
                }
                const int pad = std::max(2, g.cellheight / 30);
                EXPECT_LE(text.top + text.lines * text.lineheight, g.cellheight - pad);
                // One more would not have fitted, unless all ten are there.
                if (text.lines < 10) {
                    EXPECT_GT(text.top + (text.lines + 1) * text.lineheight, g.cellheight - pad);
                }
                // The number, drawn from the cell's top, ends above the lines;
                // in pattern 2 its band's rule, fontheight + 5 down, does.
                const int numberTop = ptn == 1 ? 2 : (g.cellheight - text.growth - g.fontheight) / 2;
                EXPECT_GE(numberTop, 1);
                if (ptn == 1) {
                    EXPECT_LT(g.fontheight + 5, text.top);
                } else {
                    EXPECT_LE(numberTop + g.fontheight * 5 / 4, text.top);
                }
            }
        }
    }
}

TEST(PageCellText, APageWithoutLinesKeepsItsCellsAndSmallMonthsGetNone)
{
    CalendarSettings plain = mayWithEvents(0);
    plain.cellText = {};
    PageSettings page = pageOf("a4");
    page.miniMonths = true;
    const MonthPageLayout without = monthPageLayout(plain, page, measurer);
    EXPECT_EQ(without.month.geometry.cellText, CellTextLayout {});

    const MonthPageLayout with = monthPageLayout(mayWithEvents(3), page, measurer);
    EXPECT_GT(with.month.geometry.cellText.lines, 0);
    EXPECT_EQ(with.month.geometry.cellwidth, without.month.geometry.cellwidth);
    EXPECT_EQ(with.month.geometry.cellheight, without.month.geometry.cellheight);
    ASSERT_EQ(with.miniMonths.size(), 2U);
    for (const PlacedMonth& mini : with.miniMonths) {
        EXPECT_EQ(mini.geometry.cellText.lines, 0);
        EXPECT_EQ(cellTextSlots(mini.settings), 0);
    }
}
