// The lines beneath the day numbers: what each kind says of a day, how the
// sources are held to their slots, and where the drawer puts the lines.

#include "../DrawnCalendar.h"

#include "layout/celltext/CellTextDrawing.h"
#include "layout/celltext/CellTextSources.h"
#include "layout/celltext/MonthCellText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace pluvane;
using fixtures::dayColor;
using fixtures::settingsFor;

namespace {

// Half the font's height for an ASCII character, the full height for any
// other (a kanji is about square), so the lines' font is told from the
// numbers' and a long name does not fit a narrow cell.
class SquareKanjiMeasurer final : public TextMeasurer {
public:
    int textWidth(const FontSpec& font, std::string_view text) const override
    {
        int width = 0;
        for (unsigned char byte : text) {
            if (byte < 0x80)
                width += (font.characterHeight() + 1) / 2;
            else if (byte >= 0xC0)
                width += font.characterHeight();
        }
        return width;
    }
};

const SquareKanjiMeasurer measurer;

constexpr CellTextKinds everyKind { CellTextKind::Holiday, CellTextKind::Sekki, CellTextKind::Rokuyo,
    CellTextKind::Lunar, CellTextKind::Moon };

DayLines linesOfDay(const CalendarSettings& s, int day)
{
    return monthCellText(cellTextSources(s), s.year, s.month).days.at(static_cast<std::size_t>(day - 1));
}

struct DayCase {
    int year, month, day;
    CellTextKinds kinds;
    DayLines expected;
};

} // namespace

namespace pluvane {
void PrintTo(const CellLine& line, std::ostream* out)
{
    *out << "'" << line.text << "'" << (line.role == CellTextRole::Holiday ? " (holiday)" : "");
}
} // namespace pluvane

// Published days, and for 2027-05-06 PyEphem's instants in Japan time: the
// sun reaches 45° at 02:25 and the moon is new at 19:58, so the day is 立夏,
// 新月 and the first of the fourth month (小満 falls in it), 仏滅.
TEST(CellTextSources, EachKindSaysWhatTheCalendarPrints)
{
    using K = CellTextKind;
    const auto holiday = [](const char* name) { return CellLine { name, CellTextRole::Holiday }; };
    const auto plain = [](const char* text) { return CellLine { text, CellTextRole::Plain }; };
    const DayCase cases[] = {
        { 2027, 5, 3, { K::Holiday }, { holiday("憲法記念日") } },
        { 2027, 5, 4, { K::Holiday }, { holiday("みどりの日") } },
        { 2027, 5, 5, { K::Holiday }, { holiday("こどもの日") } },
        { 2027, 5, 7, { K::Holiday }, {} },
        { 2026, 5, 6, { K::Holiday }, { holiday("振替休日") } },    // 5/3 a Sunday
        { 2026, 9, 22, { K::Holiday }, { holiday("国民の休日") } }, // between 敬老の日 and 秋分の日
        { 2027, 5, 6, everyKind, { plain("立夏"), plain("仏滅"), plain("旧4/1"), plain("新月") } },
        { 2027, 2, 7, { K::Lunar, K::Rokuyo }, { plain("先勝"), plain("旧1/1") } },
        { 2017, 2, 26, { K::Lunar, K::Rokuyo }, { plain("友引"), plain("旧2/1") } },
        { 2023, 3, 22, { K::Lunar, K::Rokuyo }, { plain("友引"), plain("旧閏2/1") } },
        { 2033, 12, 22, { K::Lunar, K::Rokuyo }, { plain("大安"), plain("旧閏11/1") } },
        { 2027, 3, 21, { K::Sekki }, { plain("春分") } },
        { 2027, 3, 18, { K::Sekki }, { plain("彼岸入り") } },
        { 2027, 3, 19, { K::Sekki, K::Moon }, {} },
    };
    for (const DayCase& c : cases) {
        CalendarSettings s = settingsFor(c.year, c.month);
        s.holidays = HolidayCalendar::Japan;
        s.cellText = c.kinds;
        EXPECT_EQ(linesOfDay(s, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(CellTextSources, HolidayNamesOnlyWithJapansHolidays)
{
    CalendarSettings s = settingsFor(2027, 5); // 5/3 is 旧3/27, 大安
    s.cellText = { CellTextKind::Holiday, CellTextKind::Rokuyo };
    EXPECT_EQ(cellTextSlots(s), 1);
    EXPECT_EQ(linesOfDay(s, 3), (DayLines { { "大安", CellTextRole::Plain } }));
    s.holidays = HolidayCalendar::Japan;
    EXPECT_EQ(cellTextSlots(s), 2);
    EXPECT_EQ(
        linesOfDay(s, 3), (DayLines { { "憲法記念日", CellTextRole::Holiday }, { "大安", CellTextRole::Plain } }));
}

namespace {

// A source that gives day d (1-based) d lines, "d.1", "d.2", ...
class CountingSource final : public CellTextSource {
public:
    explicit CountingSource(int slots) : m_slots(slots) {}
    int lineSlots() const override { return m_slots; }
    std::vector<DayLines> linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const override
    {
        std::vector<DayLines> days;
        for (auto date = first; date <= last; date += std::chrono::days { 1 }) {
            const int d = static_cast<int>(days.size()) + 1;
            DayLines lines;
            for (int i = 1; i <= d; ++i)
                lines.push_back({ std::to_string(d) + "." + std::to_string(i), CellTextRole::Plain });
            days.push_back(std::move(lines));
        }
        return days;
    }

private:
    int m_slots;
};

std::vector<std::string> textsOf(const DayLines& lines)
{
    std::vector<std::string> texts;
    for (const CellLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

} // namespace

// A source with more lines than slots keeps slots - 1 and counts the rest
// in its last slot, as an events source with N slots will.
TEST(MonthCellText, EachSourceIsHeldToItsSlotsWithPlusN)
{
    struct Case {
        int slots, day;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { 3, 2, { "2.1", "2.2" } },
        { 3, 3, { "3.1", "3.2", "3.3" } },
        { 3, 4, { "4.1", "4.2", "+2" } },
        { 3, 31, { "31.1", "31.2", "+29" } },
        { 1, 1, { "1.1" } },
        { 1, 2, { "+2" } },
        { 0, 5, {} },
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CellTextSource>> sources;
        sources.push_back(std::make_unique<CountingSource>(c.slots));
        const MonthCellText text = monthCellText(sources, 2027, 5);
        ASSERT_EQ(text.days.size(), 31u);
        EXPECT_EQ(textsOf(text.days[static_cast<std::size_t>(c.day - 1)]), c.expected)
            << c.slots << " slots, day " << c.day;
    }
    // Two sources: the first's lines, then the second's, each held alone.
    std::vector<std::unique_ptr<CellTextSource>> two;
    two.push_back(std::make_unique<CountingSource>(2));
    two.push_back(std::make_unique<CountingSource>(1));
    EXPECT_EQ(textsOf(monthCellText(two, 2027, 2).days[2]), (std::vector<std::string> { "3.1", "+2", "+3" }));
    EXPECT_EQ(monthCellText(two, 2027, 2).days.size(), 28u);
}

namespace {

// A canvas measuring in the font of `height` with SquareKanjiMeasurer.
struct MeasuringCanvas {
    fixtures::LoggingCanvas canvas { measurer };
    explicit MeasuringCanvas(int height)
    {
        FontSpec f;
        f.height = -height;
        canvas.setFont(f);
    }
};

} // namespace

TEST(CellTextDrawing, ShortensWithAnEllipsisByMeasuring)
{
    // At height 8 a kanji or "…" is 8 pixels, an ASCII character 4.
    struct Case {
        const char* text;
        int room;
        const char* expected;
    };
    const Case cases[] = {
        { "憲法記念日", 40, "憲法記念日" },
        { "憲法記念日", 39, "憲法記…" },
        { "憲法記念日", 32, "憲法記…" },
        { "憲法記念日", 31, "憲法…" },
        { "憲法記念日", 16, "憲…" },
        { "憲法記念日", 15, "…" },
        { "憲法記念日", 8, "…" },
        { "憲法記念日", 7, "" },
        { "旧閏11/1", 32, "旧閏11/1" },
        { "旧閏11/1", 31, "旧閏1…" },
        { "+123", 12, "+…" },
        { "+123", 11, "…" },
        { "", 0, "" },
    };
    const MeasuringCanvas c(8);
    for (const Case& k : cases)
        EXPECT_EQ(shortenedToWidth(c.canvas, k.text, k.room), k.expected) << k.text << " in " << k.room;
}

namespace {

using fixtures::CanvasCall;

// The cell-text runs of a drawn month: the texts after the day numbers and
// before the title and the seven labels.
std::vector<CanvasCall> cellTextRuns(const fixtures::DrawnCalendar& d)
{
    return { d.texts.begin() + d.geometry.daycount, d.texts.end() - 8 };
}

struct Cell {
    int left, top; // the rules' coordinates
};

Cell cellOfDay(const CalendarGeometry& g, int day)
{
    const int index = g.firstcol + day - 1;
    return { index % 7 * g.cellwidth, g.gridtop + index / 7 * g.cellheight };
}

} // namespace

// Every line lies inside its own day's cell with a clear pixel to every rule
// (the right border is one pixel in from the last cell's edge), below the
// day number and below the number band's rule of pattern 2, at every
// pattern, size and cell height; a line is its day's line or that line
// shortened.
TEST(CellTextDrawing, LinesStayInsideTheirOwnCells)
{
    for (int ptn : { 0, 1, 2 })
        for (int height : { 5, 12, 21, 40 })
            for (int ytrack : { 1, 6, 10, 37 })
                for (int xtrack : { 2, 40, 100 }) {
                    CalendarSettings s = settingsFor(2027, 5, ptn);
                    s.holidays = HolidayCalendar::Japan;
                    s.cellText = everyKind;
                    s.font.height = -height;
                    s.ytrack = ytrack;
                    s.xtrack = xtrack;
                    const auto d = fixtures::drawLogged(s, measurer);
                    const CalendarGeometry& g = d->geometry;
                    const MonthCellText expected = monthCellText(cellTextSources(s), 2027, 5);
                    const std::vector<CanvasCall> runs = cellTextRuns(*d);
                    const std::string where = "pattern " + std::to_string(ptn + 1) + ", height "
                        + std::to_string(height) + ", ytrack " + std::to_string(ytrack) + ", xtrack "
                        + std::to_string(xtrack);
                    std::size_t next = 0;
                    for (int day = 1; day <= g.daycount; ++day) {
                        const Cell cell = cellOfDay(g, day);
                        const int right
                            = cell.left + g.cellwidth == g.picwidth ? g.picwidth - 1 : cell.left + g.cellwidth;
                        const CanvasCall& number = d->day(day);
                        const int below = ptn == 1 ? cell.top + g.fontheight + 6 : number.y + g.fontheight - 1;
                        const DayLines& lines = expected.days[static_cast<std::size_t>(day - 1)];
                        for (std::size_t i = 0; i < lines.size(); ++i) {
                            const CellLine& line = lines[i];
                            const int y = cell.top + g.cellText.top + static_cast<int>(i) * g.cellText.lineheight;
                            FontSpec font = s.font;
                            font.height = -g.cellText.fontheight;
                            if (next == runs.size() || runs[next].y != y || runs[next].x < cell.left
                                || runs[next].x >= cell.left + g.cellwidth) {
                                // Left out only where even "…" has no room.
                                EXPECT_GT(measurer.textWidth(font, "…"), g.cellwidth - 4)
                                    << where << ": day " << day << " lacks '" << line.text << "'";
                                continue;
                            }
                            const CanvasCall& run = runs[next++];
                            const bool same = run.text == line.text
                                || (run.text.ends_with("…")
                                    && line.text.starts_with(run.text.substr(0, run.text.size() - 3)));
                            EXPECT_TRUE(same)
                                << where << ": day " << day << " '" << run.text << "' for '" << line.text << "'";
                            EXPECT_EQ(run.fontHeight, font.height);
                            const int w = measurer.textWidth(font, run.text);
                            EXPECT_GT(run.x, cell.left + 1) << where << ": day " << day << " " << run.text;
                            EXPECT_LT(run.x + w, right) << where << ": day " << day << " " << run.text;
                            EXPECT_GT(run.y, below) << where << ": day " << day << " " << run.text;
                            EXPECT_LT(run.y + g.cellText.lineheight, cell.top + g.cellheight)
                                << where << ": day " << day << " " << run.text;
                        }
                    }
                    EXPECT_EQ(next, runs.size()) << where << ": runs beyond their days' lines";
                }
}

TEST(CellTextDrawing, HolidayLinesAreRedAndTheRestInTheDayColour)
{
    CalendarSettings s = settingsFor(2027, 5);
    s.holidays = HolidayCalendar::Japan;
    s.cellText = { CellTextKind::Holiday, CellTextKind::Rokuyo };
    s.xtrack = 100;
    const auto d = fixtures::drawLogged(s, measurer);
    int red = 0;
    for (const CanvasCall& run : cellTextRuns(*d)) {
        const bool holiday = run.text == "憲法記念日" || run.text == "みどりの日" || run.text == "こどもの日";
        EXPECT_EQ(run.color, holiday ? clRed : dayColor) << run.text;
        red += holiday;
    }
    EXPECT_EQ(red, 3);
    EXPECT_EQ(cellTextRuns(*d).size(), 34u); // 31 六曜 and three names
}

// The numbers keep their place in the row; the cell grows by the lines.
TEST(CellTextDrawing, NumbersKeepTheirPlaceAndTheCellGrowsByTheLines)
{
    for (int ptn : { 0, 1, 2 }) {
        CalendarSettings s = settingsFor(2027, 5, ptn);
        const auto plain = fixtures::drawLogged(s, measurer);
        s.holidays = HolidayCalendar::Japan;
        s.cellText = everyKind;
        const auto lined = fixtures::drawLogged(s, measurer);
        const CalendarGeometry& g = lined->geometry;
        EXPECT_EQ(g.cellText.lines, 5);
        EXPECT_EQ(g.cellText.fontheight, 8);
        EXPECT_EQ(g.cellheight, plain->geometry.cellheight + 5 * 8) << "pattern " << ptn + 1;
        EXPECT_EQ(g.picheight, plain->geometry.picheight + 6 * 5 * 8);
        for (int day = 1; day <= 31; ++day) {
            EXPECT_EQ(lined->day(day).x, plain->day(day).x);
            EXPECT_EQ(
                lined->day(day).y - cellOfDay(g, day).top, plain->day(day).y - cellOfDay(plain->geometry, day).top)
                << "pattern " << ptn + 1 << " day " << day;
        }
    }
}

// Kinds chosen that give no lines (holiday names without Japan's holidays)
// draw exactly the plain calendar.
TEST(CellTextDrawing, KindsWithoutLinesDrawThePlainCalendar)
{
    CalendarSettings s = settingsFor(2027, 5);
    const auto plain = fixtures::drawLogged(s, measurer);
    s.cellText = { CellTextKind::Holiday };
    const auto d = fixtures::drawLogged(s, measurer);
    EXPECT_EQ(d->geometry, plain->geometry);
    ASSERT_EQ(d->canvas.calls.size(), plain->canvas.calls.size());
    for (std::size_t i = 0; i < d->canvas.calls.size(); ++i) {
        const CanvasCall &a = d->canvas.calls[i], &b = plain->canvas.calls[i];
        EXPECT_EQ(std::tuple(a.kind, a.x, a.y, a.text, a.color, a.fontHeight),
            std::tuple(b.kind, b.x, b.y, b.text, b.color, b.fontHeight))
            << i;
    }
}
