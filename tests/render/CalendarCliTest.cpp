// pluvane-render with the calendar conventions, as a user runs it: the
// holiday list, the measures, and a year of pages whose holidays are red.

#include "RenderProgram.h"
#include "support/Office.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace pluvane::fixtures;

namespace {

// Japan's days off in 2027, from the published list.
const std::set<std::pair<int, int>> holidays2027 { { 1, 1 }, { 1, 11 }, { 2, 11 }, { 2, 23 }, { 3, 21 }, { 3, 22 },
    { 4, 29 }, { 5, 3 }, { 5, 4 }, { 5, 5 }, { 7, 19 }, { 8, 11 }, { 9, 20 }, { 9, 23 }, { 10, 11 }, { 11, 3 },
    { 11, 23 } };

// The texts of a placeable Windows metafile's text records, one after
// another: a text may be written in several records.
QByteArray wmfTexts(const QByteArray& wmf)
{
    // Reads a little-endian 16-bit word at a byte offset: bytes 0x32, 0x0A give 0x0A32.
    const auto u16 = [&](qsizetype at) {
        return static_cast<quint32>(static_cast<uchar>(wmf[at]) | static_cast<uchar>(wmf[at + 1]) << 8);
    };
    QByteArray texts;
    // Records start after the 22-byte placeable header and the 18-byte metafile header, at byte
    // 40.
    qsizetype at = 22 + 18; // the placeable header, then the metafile's
    // 14 bytes reach a text record's length and options, the last fields read before its string.
    while (at + 14 <= wmf.size()) {
        // The record's size in 16-bit words, stored as a 32-bit value low word first.
        const qsizetype words = u16(at) | u16(at + 2) << 16;
        if (u16(at + 4) == 0x0A32) { // ExtTextOut: y, x, length, options, [rectangle,] string
            // Either option bit 0x0002 or 0x0004 puts a four-word rectangle, 8 bytes, before the
            // string.
            const bool rectangle = (u16(at + 12) & 0x0006) != 0;
            // The string's byte length is appended undecoded, so code-page bytes stay as written
            // and a text split over records reads back joined.
            texts += wmf.mid(at + 14 + (rectangle ? 8 : 0), u16(at + 10));
        }
        // A size under 3 words is smaller than a record header, so the walk stops rather than step
        // too little.
        if (words < 3)
            break;
        at += words * 2;
    }
    return texts;
}

} // namespace

TEST(CalendarCli, ListHolidaysPrintsTheYearAndExitsZero)
{
    const auto r = runRenderer({ "--list-holidays", "2027" });
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 17) << r.out.toStdString();
    EXPECT_EQ(lines[0], "2027-01-01\t元日");
    EXPECT_EQ(lines[5], "2027-03-22\t春分の日 振替休日");
    EXPECT_EQ(lines[16], "2027-11-23\t勤労感謝の日");

    // A range is refused by its first year out of bounds, with status 2 and nothing on standard
    // output.
    const auto bad = runRenderer({ "--list-holidays", "1900-1950" });
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_EQ(bad.err, "pluvane-render: --list-holidays must be between 1948 and 2500, not 1900\n");
}

TEST(CalendarCli, InfoPrintsTheConventionsOnlyWhenOneIsSet)
{
    const auto plain = runRenderer(QStringList { "--year", "2027", "--month", "3", "--info" } + referenceScreenOption);
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    EXPECT_FALSE(plain.out.contains("holidays=")) << plain.out.toStdString();
    // 1 March 2027 is a Monday, so column 1 shows the weeks start on Sunday when no week start is
    // set.
    EXPECT_EQ(keyValues(plain.out)["firstcol"], "1");

    const auto r = runRenderer(
        QStringList { "--year", "2027", "--month", "3", "--holidays", "japan", "--week-start", "monday",
            "--saturday-color", "#0000FF", "--weekday-labels", "japanese", "--title-text", "era", "--info" }
        + referenceScreenOption);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const auto info = keyValues(r.out);
    EXPECT_EQ(info["firstcol"], "0"); // 1 March 2027 is a Monday
    // Setting the conventions must not change the picture's width.
    EXPECT_EQ(info["picwidth"], keyValues(plain.out)["picwidth"]);
    EXPECT_EQ(info["holidays"], "japan");
    // March's days off, as in holidays2027.
    EXPECT_EQ(info["holiday_days"], "21,22");
    EXPECT_EQ(info["saturday_color"], "#0000FF");
    EXPECT_EQ(info["week_start"], "monday");
    EXPECT_EQ(info["weekday_labels"], "japanese");
    EXPECT_EQ(info["title_text"], "era");
    EXPECT_EQ(info["title"], "令和9年3月");
}

// The year as one PDF: twelve pages, each titled with its era month, and in
// the picture of each page every Sunday and holiday is red, every other
// Saturday blue and no other day either.
TEST(CalendarCli, YearPdfHasEveryHolidayRed)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // Text and pixels are both read with poppler, so without either tool the test cannot run.
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils is missing";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("year.pdf");
    const QStringList settings { "--year", "2027", "--month", "1-12", "--holidays", "japan", "--saturday-color", "blue",
        "--week-start", "monday", "--weekday-labels", "japanese", "--title-text", "era" };
    const auto r = runRenderer(settings + referenceScreenOption + QStringList { "-o", pdf });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The same settings with --info give one blank-line-separated group of measures per month, in
    // month order, so group month-1 describes page month.
    const auto info = runRenderer(settings + referenceScreenOption + QStringList { "--info" });
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const QStringList groups = info.out.split("\n\n");
    ASSERT_EQ(groups.size(), 12);

    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const QString page = QString::number(month);
        const auto text = runProgram(pdftotext, { "-f", page, "-l", page, pdf, "-" });
        ASSERT_EQ(text.status, 0) << text.err.toStdString();
        EXPECT_TRUE(text.out.contains(QString("令和9年%1月").arg(month))) << text.out.toStdString();
        for (const char* label : { "月", "火", "水", "木", "金", "土", "日" })
            EXPECT_TRUE(text.out.contains(QString::fromUtf8(label))) << label;

        const auto g = keyValues(groups[month - 1]);
        const int cw = g["cellwidth"].toInt(), ch = g["cellheight"].toInt(), top = g["gridtop"].toInt();
        const int firstcol = g["firstcol"].toInt(), days = g["daycount"].toInt(), scale = 3;
        const QString png = dir.filePath("page");
        // The page is rasterised at three times the picture's size, so each measure from --info is
        // multiplied by scale to get image pixels.
        const auto ppm = runProgram(pdftoppm,
            { "-f", page, "-l", page, "-singlefile", "-png", "-scale-to-x",
                QString::number(g["picwidth"].toInt() * scale), "-scale-to-y",
                QString::number(g["picheight"].toInt() * scale), pdf, png });
        ASSERT_EQ(ppm.status, 0) << ppm.err.toStdString();
        const QImage image(png + ".png");
        ASSERT_FALSE(image.isNull());
        for (int day = 1; day <= days; ++day) {
            // With firstcol 4, day 1 sits at column 4 of row 0 and day 4 at column 0 of row 1.
            const int column = (firstcol + day - 1) % 7, row = (firstcol + day - 1) / 7;
            bool red = false, blue = false;
            // Keeping 2 pixels inside each edge keeps grid lines and the neighbouring cells out of
            // the sample.
            for (int y = (top + row * ch) * scale + 2; y < (top + (row + 1) * ch) * scale - 2; ++y)
                for (int x = column * cw * scale + 2; x < (column + 1) * cw * scale - 2; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // A pixel counts only when one channel is strong and the other two weak, so
                    // black text, grey lines and pale anti-aliasing count as neither colour.
                    red |= c.red() > 160 && c.green() < 100 && c.blue() < 100;
                    blue |= c.blue() > 160 && c.red() < 100 && c.green() < 100;
                }
            // With the week starting on Monday, column 5 is Saturday and column 6 Sunday.
            const bool sunday = column == 6, saturday = column == 5;
            const bool holiday = holidays2027.contains({ month, day });
            // A holiday on a Saturday must be red and not blue; a Sunday is red whether or not it
            // is a holiday.
            EXPECT_EQ(red, sunday || holiday) << "day " << day;
            EXPECT_EQ(blue, saturday && !holiday) << "day " << day;
        }
    }
}

// Japanese labels and titles are recorded as UTF-16 in the enhanced metafile
// and as code page 932 in the Windows metafile; every reader gets them back.
TEST(CalendarCli, JapaneseTextReadsBackInEveryFormat)
{
    QTemporaryDir dir;
    const QStringList settings { "--year", "2019", "--month", "5", "--weekday-labels", "japanese", "--title-text",
        "era", "--quiet" };
    for (const char* ext : { "emf", "wmf", "svg", "pdf" }) {
        const auto r
            = runRenderer(settings + referenceScreenOption + QStringList { "-o", dir.filePath(QString("jp.") + ext) });
        ASSERT_EQ(r.status, 0) << ext << ' ' << r.err.toStdString();
    }
    // The title and all seven weekday labels must come back from each reader.
    const QStringList expected { "令和元年5月", "日", "月", "火", "水", "木", "金", "土" };
    auto expectAll = [&](const QString& text, const char* from) {
        for (const QString& s : expected)
            EXPECT_TRUE(text.contains(s)) << from << ": " << s.toStdString() << " in " << text.left(3000).toStdString();
    };

    expectAll(fileText(dir.filePath("jp.svg")), "svg");
    QFile wmf(dir.filePath("jp.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    // The Windows metafile is checked by its bytes, since its text is stored in code page 932
    // rather than as Unicode.
    EXPECT_TRUE(wmfTexts(wmf.readAll())
                    .contains(QByteArray("\x97\xdf\x98\x61\x8c\xb3\x94\x4e\x35\x8c\x8e"))); // 令和元年5月 in CP932

    // The PDF and EMF readers are optional: each check runs only if its tool is found, and the
    // test goes on without it.
    if (const QString pdftotext = QStandardPaths::findExecutable("pdftotext"); !pdftotext.isEmpty())
        expectAll(runProgram(pdftotext, { dir.filePath("jp.pdf"), "-" }).out, "pdf");
    if (const QString converter = QStandardPaths::findExecutable("emf2svg-conv"); !converter.isEmpty()) {
        const auto c = runProgram(converter, { "-i", dir.filePath("jp.emf"), "-o", dir.filePath("emf.svg") });
        ASSERT_EQ(c.status, 0) << c.err.toStdString();
        expectAll(fileText(dir.filePath("emf.svg")), "emf2svg-conv");
    }
    // LibreOffice decodes a Windows metafile's text by its fonts' character set.
    QString whyNot = "poppler-utils is missing";
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // LibreOffice's output is a PDF read back with pdftotext, so the office is looked for only
    // when pdftotext exists; whyNot holds the reason given if the test skips.
    const QString soffice = pdftotext.isEmpty() ? QString() : officeWith(OfficeModule::Draw, &whyNot);
    if (soffice.isEmpty())
        GTEST_SKIP() << whyNot.toStdString() << ": the Windows metafile was checked by its bytes only";
    // A profile inside the temporary directory keeps the headless conversion to its own settings;
    // the PDF lands in lo/ under the input's base name, jp.pdf.
    const auto converted = runProgram(soffice,
        { "-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to", "pdf", "--outdir",
            dir.filePath("lo"), dir.filePath("jp.wmf") });
    ASSERT_EQ(converted.status, 0) << converted.err.toStdString();
    expectAll(runProgram(pdftotext, { dir.filePath("lo/jp.pdf"), "-" }).out, "LibreOffice from wmf");
}
