// Cell text and events on month pages as pluvane-render writes them, read
// back from the PDF by poppler and from the EMF's text records: every line
// in its own day's cell below its number and inside the margins, on every
// paper and orientation, "+N" where a cell's height cannot hold a day's
// lines; pages without any unchanged; no cell text on small months; a year
// page refuses it.

#include "PageTextMeasures.h"
#include "RenderProgram.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace pluvane::fixtures;

namespace {

const QString busyEvents = QStringLiteral(PLUVANE_TEST_DATA_DIR "/events/page-busy.csv");

// A month of 2027 with Japan's holiday names, the 六曜 and the events of
// page-busy.csv (eight on 12 May), every event given a line of its own.
QStringList busyMonth(int month)
{
    return { "--year", "2027", "--month", QString::number(month), "--holidays", "japan", "--cell-text",
        "holiday,rokuyo", "--events", busyEvents, "--event-lines", "10", "--quiet" };
}

// The lines each day of a month of 2027 holds before any is cut: the
// holiday's name as --list-holidays gives it (none of February's or May's is
// a substitute day, which a cell names otherwise), the events in the file's
// order, the 六曜 as --list-almanac gives it.
std::map<int, QStringList> linesOfMonth(int month)
{
    const QString prefix = QString("2027-%1-").arg(month, 2, 10, QChar('0'));
    std::map<int, QStringList> days;
    const auto holidays = runRenderer({ "--list-holidays", "2027" });
    EXPECT_EQ(holidays.status, 0) << holidays.err.toStdString();
    for (const QString& line : holidays.out.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith(prefix))
            days[line.mid(8, 2).toInt()] << line.section('\t', 1);
    for (const QString& row : fileText(busyEvents).split('\n', Qt::SkipEmptyParts).mid(1))
        if (row.startsWith(prefix))
            days[row.mid(8, 2).toInt()] << row.section(',', 1);
    const auto almanac = runRenderer({ "--list-almanac", "2027" });
    EXPECT_EQ(almanac.status, 0) << almanac.err.toStdString();
    for (const QString& line : almanac.out.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith(prefix))
            days[line.mid(8, 2).toInt()] << line.section('\t', 2, 2);
    return days;
}

// What a cell of `lines` lines shows of `all`: all of them when they fit,
// else the first lines - 1 and "+N" for the rest.
QStringList shownIn(const QStringList& all, int lines)
{
    if (all.size() <= lines)
        return all;
    return all.mid(0, lines - 1) << "+" + QString::number(all.size() - (lines - 1));
}

// A line as drawn: itself, or its start with "…" after it.
bool shows(const QString& drawn, const QString& line)
{
    return drawn == line || (drawn.endsWith(u'…') && drawn.size() > 1 && line.startsWith(drawn.chopped(1)));
}

// Checks every run of a page against its cells: each line inside its own
// day's cell, below its number, inside the margins, and each cell showing
// its day's lines in order. Counts in `endsInMore` the cells that end in "+N".
void expectLinesInTheirCells(const std::vector<PageTextRun>& runs, const PageCells& cells,
    const std::map<int, QStringList>& lines, double slack, const char* reader, int& endsInMore)
{
    SCOPED_TRACE(reader);
    std::map<int, std::vector<PageTextRun>> byDay;
    std::map<int, PageTextRun> numbers;
    for (const PageTextRun& run : runs) {
        const int day = cells.dayOf(run);
        if (day == 0)
            continue;
        if (run.text == QString::number(day) && !numbers.contains(day))
            numbers[day] = run;
        else
            byDay[day].push_back(run);
    }
    endsInMore = 0;
    for (int day = 1; day <= cells.daycount; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_TRUE(numbers.contains(day));
        std::vector<PageTextRun>& drawn = byDay[day];
        std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.top < b.top; });
        const auto expected = lines.find(day);
        const QStringList want = shownIn(expected == lines.end() ? QStringList {} : expected->second, cells.lines);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(want.size()));
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const PageTextRun& run = drawn[i];
            EXPECT_TRUE(shows(run.text, want[static_cast<qsizetype>(i)]))
                << run.text.toStdString() << " for " << want[static_cast<qsizetype>(i)].toStdString();
            EXPECT_TRUE(cells.holds(day, run, slack))
                << run.text.toStdString() << " at " << run.left << "," << run.top << " - " << run.right << ","
                << run.bottom << ", cell " << cells.cellLeft(day) << "," << cells.cellTop(day);
            EXPECT_TRUE(cells.inPrintableArea(run, slack)) << run.text.toStdString();
            EXPECT_GE(run.top, numbers[day].bottom - slack) << run.text.toStdString() << " overlaps its number";
            if (i > 0) {
                EXPECT_GE(run.top, drawn[i - 1].bottom - slack) << run.text.toStdString() << " overlaps a line";
            }
        }
        if (!want.isEmpty() && want.back().startsWith('+'))
            ++endsInMore;
    }
}

} // namespace

TEST(PageTextRender, EveryLineLiesInItsOwnCellOnEveryPaper)
{
    struct Case {
        int month; // May 2027 has ten lines on the 12th, February four on the 11th
        QStringList page;
        bool dayCut; // whether the busiest day's lines do not all fit
    };
    const Case cases[] = {
        { 5, { "--page", "a4" }, true },
        { 5, { "--page", "a4", "--landscape" }, true },
        { 5, { "--page", "b4" }, true },
        { 5, { "--page", "b5", "--landscape" }, true },
        { 5, { "--page", "a5", "--pattern", "2" }, true },
        { 5, { "--page", "hagaki" }, true },
        { 5, { "--page", "a3", "--margin", "20", "--font-height", "20" }, false },
        { 2, { "--page", "a4" }, false },
        { 2, { "--page", "a4", "--six-weeks" }, false },
        { 2, { "--page", "a3", "--landscape", "--six-weeks" }, false },
        { 2, { "--page", "letter", "--landscape", "--six-weeks", "--pattern", "2" }, false },
        { 2, { "--page", "b5" }, false },
        { 2, { "--page", "hagaki", "--landscape" }, false },
        { 2, { "--page", "hagaki", "--landscape", "--six-weeks", "--pattern", "3" }, false },
    };
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const std::map<int, std::map<int, QStringList>> lines { { 2, linesOfMonth(2) }, { 5, linesOfMonth(5) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + " " + c.page.join(' ').toStdString());
        QTemporaryDir dir;
        const QStringList options = busyMonth(c.month) + c.page;
        const auto info = runRenderer(options + QStringList { "--info" });
        ASSERT_EQ(info.status, 0) << info.err.toStdString();
        const PageCells cells = PageCells::fromInfo(keyValues(info.out));
        ASSERT_GE(cells.lines, 1);
        const std::map<int, QStringList>& monthLines = lines.at(c.month);
        qsizetype busiest = 0;
        for (const auto& [day, texts] : monthLines)
            busiest = std::max(busiest, texts.size());
        EXPECT_EQ(cells.lines < busiest, c.dayCut) << cells.lines;
        for (const char* ext : { "emf", "pdf" }) {
            const auto run = runRenderer(options + QStringList { "-o", dir.filePath(QString("p.") + ext) });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
        }
        int cut = 0;
        expectLinesInTheirCells(emfRuns(dir.filePath("p.emf")), cells, monthLines, 0, "EMF", cut);
        EXPECT_EQ(cut > 0, c.dayCut);
        if (!pdftotext.isEmpty()) {
            expectLinesInTheirCells(pagePdfWords(dir.filePath("p.pdf")), cells, monthLines, 0.5, "PDF", cut);
            EXPECT_EQ(cut > 0, c.dayCut);
        }
    }
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is missing (poppler-utils); the EMF was checked";
}

// Without lines to draw, a page is the page it always was: no events in the
// month, or holiday names without Japan's holidays, give the same bytes.
TEST(PageTextRender, APageWithoutLinesIsUnchanged)
{
    QTemporaryDir dir;
    const QStringList page { "--page", "b5", "--year", "2027", "--month", "6", "--quiet" };
    const QStringList nothingDrawn[] = {
        { "--events", busyEvents }, // May's events, none in June
        { "--cell-text", "holiday" },
    };
    for (const char* ext : { "pdf", "svg", "emf", "wmf", "png" }) {
        SCOPED_TRACE(ext);
        const QString plain = dir.filePath(QString("plain.") + ext);
        ASSERT_EQ(runRenderer(page + QStringList { "-o", plain }).status, 0);
        for (const QStringList& extra : nothingDrawn) {
            const QString with = dir.filePath(QString("with.") + ext);
            const auto run = runRenderer(page + extra + QStringList { "-o", with });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(fileContents(with), fileContents(plain)) << extra.join(' ').toStdString();
        }
    }
}

// The small months before and after take no lines: one 六曜 a day of May.
TEST(PageTextRender, SmallMonthsGetNoCellText)
{
    QTemporaryDir dir;
    const auto run = runRenderer({ "--page", "a4", "--mini-months", "--year", "2027", "--month", "5", "--cell-text",
        "rokuyo", "--quiet", "-o", dir.filePath("p.emf") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList rokuyo { "先勝", "友引", "先負", "仏滅", "大安", "赤口" };
    int count = 0;
    for (const PageTextRun& r : emfRuns(dir.filePath("p.emf")))
        count += rokuyo.contains(r.text);
    EXPECT_EQ(count, 31);
}

// A year page's cells are too small for lines: refused, not dropped (the
// events' refusal is among the usage errors of EventListTest).
TEST(PageTextRender, AYearPageRefusesCellText)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("y.pdf");
    const auto run = runRenderer({ "--cell-text", "holiday", "--page", "a4", "--layout", "year", "--year", "2027",
        "--holidays", "japan", "-o", out });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.toStdString(),
        "pluvane-render: --cell-text draws in a month's cells: a --layout year page does not show cell text\n");
    EXPECT_FALSE(QFile::exists(out));
}
