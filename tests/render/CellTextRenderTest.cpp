// The cell text as the files carry it and as other programs show it: the
// done-when month, May 2027 with every kind on, read back from the PDF by
// poppler, from the EMF by our reader, and from the PDFs LibreOffice and
// Inkscape make of the EMF. Each line must sit in its own day's cell.

#include "CellReadBack.h"
#include "support/Office.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

const QStringList mayOptions { "--year", "2027", "--month", "5", "--holidays", "japan", "--cell-text",
    "holiday,sekki,rokuyo,lunar,moon", "--screen", "800x600:280x210", "--quiet" };

// Each day's 六曜, from the renderer's own almanac list.
std::map<int, QString> rokuyoOfMay2027()
{
    std::map<int, QString> rokuyo;
    for (const QString& line : runRenderer({ "--list-almanac", "2027" }).out.split('\n'))
        if (line.startsWith("2027-05-"))
            rokuyo[line.mid(8, 2).toInt()] = line.section('\t', 2, 2);
    return rokuyo;
}

// Every day's 六曜 and the names of 5/3, 5/4 and 5/5 (in full when
// `fullNames`) sit in their own cells, and no line is in another day's cell.
void expectMayCells(
    const std::vector<TextRun>& runs, const Measures& m, double slack, bool fullNames, const char* reader)
{
    const auto rokuyo = rokuyoOfMay2027();
    ASSERT_EQ(rokuyo.size(), 31u) << reader;
    const std::map<int, QString> names { { 3, "憲法記念日" }, { 4, "みどりの日" }, { 5, "こどもの日" } };
    std::map<int, int> rokuyoSeen, namesSeen;
    for (const TextRun& run : runs) {
        const int day = dayOf(run, m);
        if (day == 0)
            continue;
        if (run.text == rokuyo.at(day)) {
            EXPECT_TRUE(withinCell(run, day, m, slack)) << reader << ": " << run.text.toStdString() << " of day " << day
                                                        << " at " << run.left << "," << run.top;
            ++rokuyoSeen[day];
        }
        if (names.contains(day) && (fullNames ? run.text == names.at(day) : shows(run.text, names.at(day)))) {
            EXPECT_TRUE(withinCell(run, day, m, slack)) << reader << ": " << run.text.toStdString();
            ++namesSeen[day];
        }
        for (const auto& [other, name] : names)
            EXPECT_FALSE(other != day && run.text == name) << reader << ": " << name.toStdString() << " on day " << day;
    }
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(rokuyoSeen[day], 1) << reader << ": the 六曜 " << rokuyo.at(day).toStdString() << " of day " << day;
    for (int day : { 3, 4, 5 })
        EXPECT_EQ(namesSeen[day], 1) << reader << ": the name of day " << day;
}

} // namespace

// The done-when command: a May at the default cell width, whose names are
// shortened, and the same with cells wide enough for them in full.
TEST(CellTextRender, PopplerReadsEveryLineInItsCellFromThePdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    for (const bool wide : { false, true }) {
        const QStringList options = mayOptions + (wide ? QStringList { "--cell-width", "60" } : QStringList {});
        const QString pdf = dir.filePath(wide ? "wide.pdf" : "may.pdf");
        ASSERT_EQ(runRenderer(options + QStringList { "-o", pdf }).status, 0);
        const Measures m = measuresOf(options);
        // Qt's PDF writer sets text about a pixel off its raster (see the
        // reader matrix).
        expectMayCells(pdfWords(pdf, m), m, 1.5, wide, wide ? "wide PDF" : "PDF");
    }
}

TEST(CellTextRender, TheEmfHoldsOneTextRecordPerLineInItsCell)
{
    QTemporaryDir dir;
    const QString emf = dir.filePath("may.emf");
    ASSERT_EQ(runRenderer(mayOptions + QStringList { "-o", emf }).status, 0);
    const Measures m = measuresOf(mayOptions);
    const std::vector<TextRun> runs = emfRuns(emf);
    ASSERT_FALSE(runs.empty());
    // No slack: the records' bounds are the layout's own measures.
    expectMayCells(runs, m, 0, false, "EMF");
    // Each line is a record of its own holding just that line.
    int lunar = 0;
    for (const TextRun& run : runs)
        lunar += run.text.startsWith(u'旧');
    EXPECT_EQ(lunar, 31);
}

namespace {

// The PDF a program makes of our EMF, or the reason there is none.
std::optional<QString> convertedToPdf(const char* reader, const QString& emf, const QTemporaryDir& dir, QString* whyNot)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path()); // profiles of their own
    if (QString(reader) == "libreoffice") {
        const QString soffice = officeWith(OfficeModule::Draw, whyNot);
        if (soffice.isEmpty())
            return std::nullopt;
        const auto r = runProgram(soffice,
            { "-env:UserInstallation=file://" + dir.filePath("office"), "--headless", "--convert-to", "pdf", "--outdir",
                dir.filePath("office"), emf },
            env, 120000);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return dir.filePath("office/may.pdf");
    }
    const QString inkscape = QStandardPaths::findExecutable("inkscape");
    if (inkscape.isEmpty()) {
        *whyNot = "Inkscape is not installed";
        return std::nullopt;
    }
    const QString pdf = dir.filePath("inkscape.pdf");
    const auto r = runProgram(inkscape, { emf, "--export-type=pdf", "--export-filename=" + pdf }, env, 120000);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return pdf;
}

} // namespace

// LibreOffice and Inkscape open the EMF and show each line in its own cell:
// their PDFs of it, read back by poppler, put every 六曜 and the holiday
// names where we drew them.
TEST(CellTextRender, LibreOfficeAndInkscapeShowTheLinesInTheirCells)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString emf = dir.filePath("may.emf");
    const QStringList wide = mayOptions + QStringList { "--cell-width", "60" };
    ASSERT_EQ(runRenderer(wide + QStringList { "-o", emf }).status, 0);
    const Measures m = measuresOf(wide);
    QStringList skipped;
    for (const char* reader : { "libreoffice", "inkscape" }) {
        QString whyNot;
        const auto pdf = convertedToPdf(reader, emf, dir, &whyNot);
        if (!pdf) {
            skipped << whyNot;
            continue;
        }
        ASSERT_TRUE(QFile::exists(*pdf)) << reader << " made no PDF";
        expectMayCells(pdfWords(*pdf, m), m, 2.0, true, reader);
    }
    if (skipped.size() == 2)
        GTEST_SKIP() << skipped.join("; ").toStdString();
}

TEST(CellTextRender, RefusesUnknownKindsInOneLine)
{
    for (const char* bad : { "", "holiday,", "rokuyo,foo", "Holiday", "moon phase" }) {
        const auto r = runRenderer({ "--cell-text", bad, "-o", "x.pdf" });
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("pluvane-render: --cell-text needs ")) << r.err.toStdString();
    }
}

// --info names the kinds in drawing order and the cell height grows by the
// lines; without --cell-text it prints no cell-text lines at all.
TEST(CellTextRender, InfoPrintsTheSettingAndTheGrownCell)
{
    const QStringList plain { "--year", "2027", "--month", "5", "--screen", "800x600:280x210", "--info" };
    const auto before = keyValues(runRenderer(plain).out);
    EXPECT_FALSE(before.contains("cell_text"));
    const auto after = keyValues(runRenderer(plain + QStringList { "--cell-text", "moon,rokuyo,rokuyo" }).out);
    EXPECT_EQ(after["cell_text"], "rokuyo,moon");
    EXPECT_EQ(after["cell_text_lines"], "2");
    EXPECT_EQ(after["cell_text_fontheight"], "8");
    EXPECT_GT(after["cellheight"].toInt(), before["cellheight"].toInt() + 2 * 8 - 1);
    EXPECT_EQ(after["picheight"].toInt() - before["picheight"].toInt(),
        6 * (after["cellheight"].toInt() - before["cellheight"].toInt()));
}
