// The user's events beneath the day numbers: their place among the other
// kinds, the lines every cell keeps for them, "+N" on a crowded day, the
// cell's growth, and a month without events drawn as if there were none.

#include "../DrawnCalendar.h"

#include "layout/celltext/CellTextSources.h"
#include "layout/celltext/MonthCellText.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace pluvane;
using fixtures::settingsFor;

namespace {

// Every character as wide as half the font's height, so widths are easy to
// reckon: a line of n characters at height 8 is 4n pixels.
class EvenMeasurer final : public TextMeasurer {
public:
    int textWidth(const FontSpec& font, std::string_view text) const override
    {
        int characters = 0;
        for (unsigned char byte : text)
            characters += (byte & 0xC0) != 0x80;
        return characters * ((font.characterHeight() + 1) / 2);
    }
};

const EvenMeasurer measurer;

DayEvent on(int month, int day, const char* text)
{
    using namespace std::chrono;
    return { year { 2027 } / std::chrono::month { static_cast<unsigned>(month) }
            / std::chrono::day { static_cast<unsigned>(day) },
        text };
}

// May 2027: two events on the 3rd (a holiday), five on the 10th, one on the
// 31st, and one in April and one in June that May does not show.
std::vector<DayEvent> mayEvents()
{
    return { on(4, 30, "April"), on(5, 3, "A1"), on(5, 3, "A2"), on(5, 10, "B1"), on(5, 10, "B2"), on(5, 10, "B3"),
        on(5, 10, "B4"), on(5, 10, "B5"), on(5, 31, "C1"), on(6, 1, "June") };
}

std::vector<std::string> textsOf(const DayLines& lines)
{
    std::vector<std::string> texts;
    for (const CellLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

std::vector<std::string> linesOfDay(const CalendarSettings& s, int day)
{
    return textsOf(monthCellText(cellTextSources(s), s.year, s.month).days.at(static_cast<std::size_t>(day - 1)));
}

// The day's 六曜, as the almanac's own line says it.
std::string rokuyoOf(int day)
{
    CalendarSettings s = settingsFor(2027, 5);
    s.cellText = { CellTextKind::Rokuyo };
    return linesOfDay(s, day).at(0);
}

} // namespace

// The holiday's name, then the events in the order given, then the almanac;
// every cell keeps the busiest day's count of event lines up to the limit,
// and a day with more says "+N" for the N it leaves out.
TEST(EventLines, FollowTheHolidayNameAndAreHeldToTheLimitWithPlusN)
{
    struct Case {
        int eventLines, day;
        int slots;                         // the holiday name's and the 六曜's lines and the events'
        std::vector<std::string> expected; // the 六曜 follows
    };
    const Case cases[] = {
        { 3, 3, 5, { "憲法記念日", "A1", "A2" } },
        { 3, 10, 5, { "B1", "B2", "+3" } },
        { 3, 31, 5, { "C1" } },
        { 3, 1, 5, {} },
        { 5, 10, 7, { "B1", "B2", "B3", "B4", "B5" } },
        { 10, 10, 7, { "B1", "B2", "B3", "B4", "B5" } },
        { 4, 10, 6, { "B1", "B2", "B3", "+2" } },
        { 1, 10, 3, { "+5" } },
        { 1, 31, 3, { "C1" } },
        { 2, 3, 4, { "憲法記念日", "A1", "A2" } },
    };
    for (const Case& c : cases) {
        CalendarSettings s = settingsFor(2027, 5);
        s.holidays = HolidayCalendar::Japan;
        s.cellText = { CellTextKind::Holiday, CellTextKind::Rokuyo };
        s.events = mayEvents();
        s.eventLines = c.eventLines;
        EXPECT_EQ(cellTextSlots(s), c.slots) << c.eventLines << " lines";
        std::vector<std::string> expected = c.expected;
        expected.push_back(rokuyoOf(c.day));
        EXPECT_EQ(linesOfDay(s, c.day), expected) << c.eventLines << " lines, day " << c.day;
    }
}

// The events need no other kind of cell text; each is one run of its own
// holding just its text, in the day colour, inside its own cell.
TEST(EventLines, EachEventIsOneRunInItsOwnCell)
{
    CalendarSettings s = settingsFor(2027, 5);
    s.events = mayEvents();
    s.xtrack = 40;
    const auto d = fixtures::drawLogged(s, measurer);
    const CalendarGeometry& g = d->geometry;
    ASSERT_EQ(g.cellText.lines, 3);
    const std::vector<fixtures::CanvasCall> runs { d->texts.begin() + g.daycount, d->texts.end() - 8 };
    struct Expected {
        int day;
        const char* text;
    };
    const Expected expected[] = { { 3, "A1" }, { 3, "A2" }, { 10, "B1" }, { 10, "B2" }, { 10, "+3" }, { 31, "C1" } };
    ASSERT_EQ(runs.size(), std::size(expected));
    FontSpec lineFont = s.font;
    lineFont.height = -g.cellText.fontheight;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int index = g.firstcol + expected[i].day - 1;
        const int left = index % 7 * g.cellwidth, top = g.gridtop + index / 7 * g.cellheight;
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].color, fixtures::dayColor) << runs[i].text;
        EXPECT_GT(runs[i].x, left) << runs[i].text;
        EXPECT_LT(runs[i].x + measurer.textWidth(lineFont, runs[i].text), left + g.cellwidth) << runs[i].text;
        EXPECT_GE(runs[i].y, top + g.cellText.top) << runs[i].text;
        EXPECT_LE(runs[i].y + g.cellText.lineheight, top + g.cellheight) << runs[i].text;
    }
}

// A text wider than the cell is shortened with "…" to what fits.
TEST(EventLines, ALongTextIsShortenedWithAnEllipsis)
{
    CalendarSettings s = settingsFor(2027, 5);
    s.events = { on(5, 12, "運動会 予行演習 雨天時は31日") };
    const auto d = fixtures::drawLogged(s, measurer);
    const CalendarGeometry& g = d->geometry;
    const std::vector<fixtures::CanvasCall> runs { d->texts.begin() + g.daycount, d->texts.end() - 8 };
    ASSERT_EQ(runs.size(), 1u);
    // Cells of 12 + 10 pixels leave 18 for 4-pixel characters: three and "…".
    EXPECT_EQ(g.cellwidth, 22);
    EXPECT_EQ(runs[0].text, "運動会…");
}

// The cell grows by the event lines the busiest day needs; a month whose
// events all fall outside it is drawn exactly as with no events at all.
TEST(EventLines, TheCellGrowsByTheBusiestDaysLinesAndAnEmptyMonthIsUnchanged)
{
    for (int ptn : { 0, 1, 2 }) {
        CalendarSettings s = settingsFor(2027, 5, ptn);
        const auto plain = fixtures::drawLogged(s, measurer);
        s.events = mayEvents();
        s.eventLines = 4;
        const auto grown = fixtures::drawLogged(s, measurer);
        EXPECT_EQ(grown->geometry.cellText.lines, 4);
        EXPECT_EQ(grown->geometry.cellheight, plain->geometry.cellheight + 4 * 8) << "pattern " << ptn + 1;
        EXPECT_EQ(grown->geometry.picheight, plain->geometry.picheight + 6 * 4 * 8);

        s.events = { on(4, 30, "April"), on(6, 1, "June") };
        const auto none = fixtures::drawLogged(s, measurer);
        EXPECT_EQ(none->geometry, plain->geometry);
        ASSERT_EQ(none->canvas.calls.size(), plain->canvas.calls.size());
        for (std::size_t i = 0; i < none->canvas.calls.size(); ++i) {
            const fixtures::CanvasCall &a = none->canvas.calls[i], &b = plain->canvas.calls[i];
            EXPECT_EQ(std::tuple(a.kind, a.x, a.y, a.text, a.color, a.fontHeight),
                std::tuple(b.kind, b.x, b.y, b.text, b.color, b.fontHeight))
                << i;
        }
    }
}
