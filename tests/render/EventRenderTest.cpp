// The user's events as the pictures carry them: May 2027 of the school's
// calendar read back from the PDF by poppler and from the EMF by our reader,
// each occurrence in its own day's cell; "+N" on a crowded day, the cells'
// growth, --event-lines, a bad file, and pictures without events unchanged.

#include "CellReadBack.h"
#include "support/FileContents.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

const QString eventsDir = QStringLiteral(PLUVANE_TEST_DATA_DIR "/events/");

// The done-when month, with cells wide enough for most texts in full.
const QStringList schoolMay { "--year", "2027", "--month", "5", "--holidays", "japan", "--events",
    eventsDir + "school.ics", "--timezone", "Asia/Tokyo", "--cell-width", "60", "--screen", "800x600:280x210",
    "--quiet" };

// The occurrences --list-events gives for the same files and month, by day.
std::map<int, QStringList> listedByDay(const QStringList& options)
{
    QStringList listing { "--list-events" };
    for (qsizetype i = 0; i + 1 < options.size(); ++i)
        if (options[i] == "--events" || options[i] == "--timezone" || options[i] == "--year" || options[i] == "--month")
            listing << options[i] << options[i + 1];
    const auto r = runRenderer(listing);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    std::map<int, QStringList> days;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        days[line.mid(8, 2).toInt()] << line.section('\t', 1);
    return days;
}

// The lines a cell of `lines` event lines shows for `texts`.
QStringList heldTo(const QStringList& texts, int lines)
{
    if (texts.size() <= lines)
        return texts;
    return texts.mid(0, lines - 1) << "+" + QString::number(texts.size() - (lines - 1));
}

} // namespace

// Each occurrence is one text record in its own day's cell, in the order
// --list-events gives, held to the lines every cell keeps.
TEST(EventRender, TheEmfHoldsEachOccurrenceAsOneRecordInItsCell)
{
    QTemporaryDir dir;
    const QString emf = dir.filePath("may.emf");
    const auto r = runRenderer(schoolMay + QStringList { "-o", emf });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Measures m = measuresOf(schoolMay);
    const auto info = keyValues(runRenderer(schoolMay + QStringList { "--info" }).out);
    const int lines = info["event_lines"].toInt();
    ASSERT_GE(lines, 2);
    const std::map<int, QStringList> listed = listedByDay(schoolMay);
    ASSERT_GE(listed.size(), 15u);
    std::map<int, QStringList> drawn;
    for (const TextRun& run : emfRuns(emf)) {
        const int day = dayOf(run, m);
        if (day == 0 || run.text == QString::number(day))
            continue;
        EXPECT_TRUE(withinCell(run, day, m, 0)) << run.text.toStdString() << " of day " << day;
        drawn[day] << run.text;
    }
    for (int day = 1; day <= 31; ++day) {
        const QStringList expected = listed.contains(day) ? heldTo(listed.at(day), lines) : QStringList {};
        const QStringList got = drawn[day];
        ASSERT_EQ(got.size(), expected.size()) << "day " << day << ": " << got.join('|').toStdString();
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_TRUE(shows(got[i], expected[i]))
                << "day " << day << ": '" << got[i].toStdString() << "' for '" << expected[i].toStdString() << "'";
    }
}

// The done-when command: poppler finds each occurrence's first word in its
// own day's cell of the PDF.
TEST(EventRender, PopplerReadsEachOccurrenceInItsCellFromThePdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("may.pdf");
    ASSERT_EQ(runRenderer(schoolMay + QStringList { "-o", pdf }).status, 0);
    const Measures m = measuresOf(schoolMay);
    const std::map<int, QStringList> listed = listedByDay(schoolMay);
    const std::vector<TextRun> words = pdfWords(pdf, m);
    int found = 0, listedCount = 0;
    for (const auto& [day, texts] : listed)
        for (const QString& text : texts) {
            ++listedCount;
            const QString first = text.section(' ', 0, 0);
            int seen = 0;
            for (const TextRun& w : words)
                if (dayOf(w, m) == day && shows(w.text, first)) {
                    // Qt's PDF writer sets text about a pixel off its raster.
                    EXPECT_TRUE(withinCell(w, day, m, 1.5)) << w.text.toStdString() << " of day " << day;
                    ++seen;
                }
            EXPECT_GE(seen, 1) << "day " << day << ": " << text.toStdString();
            found += seen > 0;
        }
    EXPECT_EQ(found, listedCount);
    EXPECT_GE(listedCount, 15);
}

// Five events on the 12th: with the default three lines it shows two and
// "+3"; with ten it shows all five, and every cell keeps five lines.
TEST(EventRender, ACrowdedDaySaysHowManyMoreAndTheCellsGrow)
{
    const QStringList base { "--year", "2027", "--month", "5", "--cell-width", "60", "--screen", "800x600:280x210",
        "--quiet" };
    const QStringList crowded = base + QStringList { "--events", eventsDir + "crowded.csv" };
    const auto plain = keyValues(runRenderer(base + QStringList { "--info" }).out);
    QTemporaryDir dir;
    struct Case {
        QStringList extra;
        int lines;
        QStringList twelfth;
    };
    const Case cases[] = {
        { {}, 3, { "職員会議", "委員会", "+3" } },
        { { "--event-lines", "1" }, 1, { "+5" } },
        { { "--event-lines", "10" }, 5, { "職員会議", "委員会", "ゴミの日", "部活動", "面談" } },
    };
    for (const Case& c : cases) {
        const QStringList options = crowded + c.extra;
        const auto info = keyValues(runRenderer(options + QStringList { "--info" }).out);
        EXPECT_EQ(info["events"], "6");
        EXPECT_EQ(info["event_lines"].toInt(), c.lines);
        EXPECT_EQ(info["cell_text_lines"].toInt(), c.lines);
        const int growth = info["cellheight"].toInt() - plain["cellheight"].toInt();
        EXPECT_GE(growth, c.lines * info["cell_text_fontheight"].toInt()) << c.lines;
        EXPECT_EQ(info["picheight"].toInt() - plain["picheight"].toInt(), 6 * growth);

        const QString emf = dir.filePath(QString("crowded-%1.emf").arg(c.lines));
        ASSERT_EQ(runRenderer(options + QStringList { "-o", emf }).status, 0);
        const Measures m = measuresOf(options);
        std::map<int, QStringList> drawn;
        for (const TextRun& run : emfRuns(emf))
            if (const int day = dayOf(run, m); day != 0 && run.text != QString::number(day))
                drawn[day] << run.text;
        EXPECT_EQ(drawn[12], c.twelfth) << drawn[12].join('|').toStdString();
        EXPECT_EQ(drawn[13], QStringList { "避難訓練" });
        EXPECT_EQ(drawn.size(), 2u);
    }
}

TEST(EventRender, EventLinesOutsideOneToTenIsAUsageError)
{
    for (const char* bad : { "0", "11", "-1", "three", "" }) {
        const auto r = runRenderer({ "--events", eventsDir + "crowded.csv", "--event-lines", bad, "-o", "x.emf" });
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("pluvane-render: --event-lines ")) << r.err.toStdString();
    }
}

// A file with a bad row fails the run with one line naming the file and
// line, and no file is written or changed, whichever month of the batch it
// would have touched.
TEST(EventRender, ABadFileWritesNoPictureAndNamesTheLine)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("events.csv");
    ASSERT_TRUE(fixtures::writeFileContents(bad, "日付,予定\n2027-05-01,a\n2027-13-01,b\n"));
    const QString kept = dir.filePath("kept.emf");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old picture");
    }
    for (const QStringList& out :
        { QStringList { "-o", kept }, QStringList { "--month", "4-6", "-o", dir.filePath("m%m.svg") } }) {
        const auto r = runRenderer(QStringList { "--year", "2027", "--events", bad, "--quiet" } + out);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "pluvane-render: " + bad + ":3: '2027-13-01' is not a date\n");
    }
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2)
        << QDir(dir.path()).entryList().join(' ').toStdString();
}

// Events outside the month (or none at all) leave every format byte for
// byte as without --events.
TEST(EventRender, WithoutEventsInTheMonthEveryPictureIsUnchanged)
{
    QTemporaryDir dir;
    const QStringList base { "--year", "2027", "--month", "3", "--screen", "800x600:280x210", "--quiet" };
    for (const char* extension : { "emf", "wmf", "svg", "pdf", "png" }) {
        const QString plain = dir.filePath(QString("plain.") + extension);
        const QString with = dir.filePath(QString("with.") + extension);
        ASSERT_EQ(runRenderer(base + QStringList { "-o", plain }).status, 0);
        ASSERT_EQ(runRenderer(base + QStringList { "--events", eventsDir + "crowded.csv", "-o", with }).status, 0);
        EXPECT_EQ(fileContents(plain), fileContents(with)) << extension;
    }
}
