// Pages to print as pluvane-render writes them, read back by other programs:
// each format at the sheet's size, every day number in its own cell inside
// the printable area, and a year on one sheet with its holidays red.

#include "PdfText.h"
#include "RenderProgram.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace pluvane::fixtures;

namespace {

// The four little-endian 32-bit fields of the frame in an EMF header.
QList<qint32> emfFrame(const QByteArray& emf)
{
    // Reads the EMF header's frame, which follows the 4-byte record type, the 4-byte size and the
    // 16-byte bounds, so it starts at byte 24 and holds left, top, right and bottom in hundredths
    // of a millimetre.
    QList<qint32> frame;
    for (int i = 0; i < 4; ++i)
        frame << qFromLittleEndian<qint32>(emf.constData() + 24 + 4 * i);
    return frame;
}

} // namespace

// Every format states the sheet: PDF by pdfinfo, SVG by its width and height,
// EMF by its frame, the placeable WMF by its box, PNG by its size and pHYs.
TEST(PageRender, EveryFormatHasTheSheetsSize)
{
    // One sheet to render: the --page options and the size in millimetres that every format must
    // report for them.
    struct Case {
        QStringList page;
        double widthMm, heightMm;
    };
    const Case cases[] = {
        { { "--page", "a4" }, 210, 297 },
        { { "--page", "a4", "--landscape" }, 297, 210 },
        { { "--page", "a3", "--landscape" }, 420, 297 },
        { { "--page", "b4" }, 257, 364 },
        { { "--page", "b5" }, 182, 257 },
        { { "--page", "hagaki" }, 100, 148 },
        { { "--page", "182x257" }, 182, 257 },
        { { "--page", "letter" }, 215.9, 279.4 },
    };
    // Looked up once for all cases; an empty result means pdfinfo is not installed and only the
    // PDF size check is skipped.
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.join(' ').toStdString());
        QTemporaryDir dir;
        // --dpi 100 matters only to the PNG; every other option is shared, so the five files
        // differ only by the extension that picks their format.
        const QStringList base = c.page + QStringList { "--year", "2027", "--month", "3", "--dpi", "100", "--quiet" };
        for (const char* ext : { "pdf", "svg", "emf", "wmf", "png" }) {
            const auto run = runRenderer(base + QStringList { "-o", dir.filePath(QString("p.") + ext) });
            ASSERT_EQ(run.status, 0) << ext << ": " << run.err.toStdString();
        }
        // Without pdfinfo, the SVG, EMF, WMF and PNG checks still run for this sheet.
        if (!pdfinfo.isEmpty()) {
            const QList<QSizeF> sizes = pdfPageSizes(pdfinfo, dir.filePath("p.pdf"));
            ASSERT_EQ(sizes.size(), 1);
            // pointsPerMm is 72 / 25.4, so A4's 210 mm gives 595.28 pt; 0.01 pt allows only
            // rounding in pdfinfo's printout.
            EXPECT_NEAR(sizes[0].width(), c.widthMm * pointsPerMm, 0.01);
            EXPECT_NEAR(sizes[0].height(), c.heightMm * pointsPerMm, 0.01);
        }
        const QString svg = fileText(dir.filePath("p.svg"));
        // The SVG states millimetres with two decimals, so letter's 215.9 must appear as
        // "215.90mm".
        EXPECT_TRUE(svg.contains(
            QString("width=\"%1mm\" height=\"%2mm\"").arg(c.widthMm, 0, 'f', 2).arg(c.heightMm, 0, 'f', 2)))
            << svg.left(400).toStdString();
        const QList<qint32> frame = emfFrame(fileContents(dir.filePath("p.emf")));
        // The frame is in 0.01 mm, so letter's 215.9 mm must be 21590 and A4's 297 mm must be
        // 29700.
        EXPECT_EQ(frame, (QList<qint32> { 0, 0, qRound(c.widthMm * 100), qRound(c.heightMm * 100) }));
        // The placeable header: key, handle, box (left, top, right, bottom), units per inch.
        const QByteArray wmf = fileContents(dir.filePath("p.wmf"));
        // The placeable header is 22 bytes: key 4, handle 2, box 8, units per inch 2, reserved 4,
        // checksum 2.
        ASSERT_GE(wmf.size(), 22);
        const double inch = qFromLittleEndian<quint16>(wmf.constData() + 14);
        const double boxWidth
            = qFromLittleEndian<qint16>(wmf.constData() + 10) - qFromLittleEndian<qint16>(wmf.constData() + 6);
        const double boxHeight
            = qFromLittleEndian<qint16>(wmf.constData() + 12) - qFromLittleEndian<qint16>(wmf.constData() + 8);
        // Box units divided by units per inch give inches, and times 25.4 give millimetres; 0.1 mm
        // absorbs the box's whole-unit rounding.
        EXPECT_NEAR(boxWidth / inch * 25.4, c.widthMm, 0.1);
        EXPECT_NEAR(boxHeight / inch * 25.4, c.heightMm, 0.1);
        const QImage png(dir.filePath("p.png"));
        // Pixels are millimetres / 25.4 * dpi: A4 gives 826.77, so the rounded 827 must lie within
        // 0.51.
        EXPECT_NEAR(png.width(), c.widthMm / 25.4 * 100, 0.51);
        EXPECT_NEAR(png.height(), c.heightMm / 25.4 * 100, 0.51);
        EXPECT_EQ(png.dotsPerMeterX(), 3937); // 100 dpi
        EXPECT_EQ(png.dotsPerMeterY(), 3937);
    }
}

TEST(PageRender, PngIsMadeAtTheDefaultThreeHundredDpi)
{
    QTemporaryDir dir;
    const auto run
        = runRenderer({ "--page", "hagaki", "--year", "2027", "--month", "3", "--quiet", "-o", dir.filePath("h.png") });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage png(dir.filePath("h.png"));
    // Without --dpi the size is 100 / 25.4 * 300 = 1181.1 by 148 / 25.4 * 300 = 1748.03, rounded
    // down to whole pixels.
    EXPECT_EQ(png.size(), QSize(1181, 1748)); // 100 x 148 mm at 300 dpi
    // 300 dpi is 300 / 0.0254 = 11811 dots per metre.
    EXPECT_EQ(png.dotsPerMeterX(), 11811);
}

// pdftotext finds every day number once, inside the printable area and in
// the cell its weekday and week give it.
TEST(PageRender, EveryDayNumberIsInItsCellInsideThePrintableArea)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList cases[] = {
        { "--page", "a4", "--year", "2027", "--month", "3" },
        { "--page", "a4", "--landscape", "--six-weeks", "--year", "2015", "--month", "2", "--margin", "15" },
        { "--page", "hagaki", "--year", "2026", "--month", "8", "--week-start", "monday" },
        { "--page", "b4", "--landscape", "--year", "2027", "--month", "1", "--weekday-labels", "japanese" },
    };
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(' ').toStdString());
        QTemporaryDir dir;
        const QStringList args = c + QStringList { "--title-text", "english", "--quiet" };
        ASSERT_EQ(runRenderer(args + QStringList { "-o", dir.filePath("m.pdf") }).status, 0);
        const auto infoRun = runRenderer(args + QStringList { "--info" });
        ASSERT_EQ(infoRun.status, 0) << infoRun.err.toStdString();
        const auto info = keyValues(infoRun.out);
        // The --info grid values are in 0.1 mm page units, so one unit is pointsPerMm / 10 points,
        // matching pdftotext's coordinates.
        const double unit = pointsPerMm / 10; // a page unit is 0.1 mm
        const double margin = info["margin_mm"].toDouble() * pointsPerMm;
        const double pageW = info["page_w_mm"].toDouble() * pointsPerMm;
        const double pageH = info["page_h_mm"].toDouble() * pointsPerMm;
        // The grid's top is the sum of two --info values, as PageCells::fromInfo also computes it.
        const int left = info["grid_left"].toInt(), top = info["grid_top"].toInt() + info["gridtop"].toInt();
        const int cw = info["cellwidth"].toInt(), ch = info["cellheight"].toInt();
        const int firstcol = info["firstcol"].toInt(), days = info["daycount"].toInt();
        // At least 28 days and a positive cell width must be present before cells are computed
        // from these values.
        ASSERT_GT(days, 27);
        ASSERT_GT(cw, 0);
        // The first day's column by Qt's calendar, not ours.
        const QDate first(c[c.indexOf("--year") + 1].toInt(), c[c.indexOf("--month") + 1].toInt(), 1);
        // Qt numbers Monday 1 to Sunday 7: a Monday start puts column dow - 1, a Sunday start dow
        // % 7; 1 March 2027 is a Monday, so its firstcol is 1 with Sunday first.
        EXPECT_EQ(firstcol, c.contains("monday") ? first.dayOfWeek() - 1 : first.dayOfWeek() % 7);
        EXPECT_EQ(days, first.daysInMonth());

        std::map<int, int> seen;
        for (const Word& w : wordsOf(pdftotext, dir.filePath("m.pdf"))) {
            bool number = false;
            const int day = w.text.toInt(&number);
            // Skips non-numeric words such as weekday labels and titles, and numbers outside 1 to
            // the month's last day.
            if (!number || day < 1 || day > days)
                continue;
            ++seen[day];
            // Each day's box must stay within the margins, with 0.5 pt allowed for pdftotext's
            // rounding.
            EXPECT_GE(w.xMin, margin - 0.5) << day;
            EXPECT_GE(w.yMin, margin - 0.5) << day;
            EXPECT_LE(w.xMax, pageW - margin + 0.5) << day;
            EXPECT_LE(w.yMax, pageH - margin + 0.5) << day;
            // Day cells run row by row from firstcol: in March 2027 with firstcol 1, day 13 is
            // cell 13, so row 1 and column 6, a Saturday.
            const int cell = firstcol + day - 1;
            const double cellLeft = (left + (cell % 7) * cw) * unit, cellTop = (top + (cell / 7) * ch) * unit;
            // The word's centre, not its whole box, must fall strictly inside its cell.
            const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
            EXPECT_GT(x, cellLeft) << day;
            EXPECT_LT(x, cellLeft + cw * unit) << day;
            EXPECT_GT(y, cellTop) << day;
            EXPECT_LT(y, cellTop + ch * unit) << day;
        }
        // operator[] yields 0 for a day never found, so a missing day fails here as a count of 0,
        // and a repeated one as 2 or more.
        for (int day = 1; day <= days; ++day)
            EXPECT_EQ(seen[day], 1) << "day " << day;
    }
}

// The year on one sheet: one A4 landscape page, the era year as its title,
// all twelve era months, and in the SVG of the same page every Sunday and
// every holiday of the published list red and the other Saturdays blue.
TEST(PageRender, YearPageHasTwelveMonthsAndEveryHolidayRed)
{
    // The same options render the PDF, the SVG and the --info output, so all three describe the
    // same page.
    const QStringList args { "--page", "a4", "--landscape", "--layout", "year", "--year", "2027", "--holidays", "japan",
        "--saturday-color", "blue", "--title-text", "era", "--quiet" };
    QTemporaryDir dir;
    ASSERT_EQ(runRenderer(args + QStringList { "-o", dir.filePath("2027.pdf") }).status, 0);
    ASSERT_EQ(runRenderer(args + QStringList { "-o", dir.filePath("2027.svg") }).status, 0);

    // By value: how many of the year's day numbers are to be red, and blue.
    std::set<QDate> daysOff;
    // Only rows starting with "2027-" are kept; their first ten characters are an ISO date.
    QFile csv(QStringLiteral(PLUVANE_TEST_DATA_DIR "/jp-holidays-1970-2050.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    for (const QByteArray& line : csv.readAll().split('\n'))
        if (line.startsWith("2027-"))
            daysOff.insert(QDate::fromString(QString::fromLatin1(line.left(10)), Qt::ISODate));
    // The data file must list seventeen days off in 2027 before the colour checks mean anything.
    ASSERT_EQ(daysOff.size(), 17U);
    std::map<QString, int> red, blue, other;
    // The SVG shows only day numbers, not dates, so expected counts are kept per number string:
    // for example, how many "1"s across the year must be red.
    for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1)) {
        const QString n = QString::number(d.day());
        // A holiday on a Saturday counts as red, so only Saturdays that are not days off are blue.
        if (d.dayOfWeek() == 7 || daysOff.contains(d))
            ++red[n];
        else if (d.dayOfWeek() == 6)
            ++blue[n];
        else
            ++other[n];
    }
    std::map<QString, int> drawnRed, drawnBlue, drawnOther;
    const QString svg = fileText(dir.filePath("2027.svg"));
    // Captures each text element's fill colour and its content; the colour must be written as a
    // lowercase six-digit hex value.
    static const QRegularExpression text(R"re(<text fill="(#[0-9a-f]{6})"[^>]*>\s*([^<]*)</text>)re");
    QStringList titles;
    for (auto m = text.globalMatch(svg); m.hasNext();) {
        const auto match = m.next();
        const QString s = match.captured(2).trimmed();
        bool number = false;
        s.toInt(&number);
        // Non-numeric texts are collected as titles, in document order, rather than coloured day
        // numbers.
        if (!number) {
            titles << s;
            continue;
        }
        (match.captured(1) == "#ff0000" ? drawnRed : match.captured(1) == "#0000ff" ? drawnBlue : drawnOther)[s]++;
    }
    EXPECT_EQ(drawnRed, red);
    EXPECT_EQ(drawnBlue, blue);
    EXPECT_EQ(drawnOther, other);
    ASSERT_FALSE(titles.isEmpty());
    // The first non-numeric text in the SVG must be the era-year title.
    EXPECT_EQ(titles.front(), "令和9年");
    for (int month = 1; month <= 12; ++month)
        EXPECT_TRUE(titles.contains(QString("令和9年%1月").arg(month))) << month;

    // --info names the year's days off and its title.
    const auto info = keyValues(runRenderer(args + QStringList { "--info" }).out);
    EXPECT_EQ(info["title"], "令和9年");
    QStringList expectedDays;
    // std::set keeps the dates in ascending order, so the expected list is their MM-dd forms
    // joined by commas in calendar order.
    for (const QDate& d : daysOff)
        expectedDays << d.toString("MM-dd");
    EXPECT_EQ(info["holiday_days"], expectedDays.join(','));

    // The page size and text checks each run only when their poppler tool is installed.
    if (const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo"); !pdfinfo.isEmpty()) {
        const QList<QSizeF> sizes = pdfPageSizes(pdfinfo, dir.filePath("2027.pdf"));
        ASSERT_EQ(sizes.size(), 1);
        EXPECT_NEAR(sizes[0].width(), 297 * pointsPerMm, 0.01);
        EXPECT_NEAR(sizes[0].height(), 210 * pointsPerMm, 0.01);
    }
    if (const QString pdftotext = QStandardPaths::findExecutable("pdftotext"); !pdftotext.isEmpty()) {
        QStringList words;
        for (const Word& w : wordsOf(pdftotext, dir.filePath("2027.pdf")))
            words << w.text;
        EXPECT_TRUE(words.contains("令和9年"));
        for (int month = 1; month <= 12; ++month)
            EXPECT_TRUE(words.contains(QString("令和9年%1月").arg(month))) << month;
    }
}

// The months before and after are drawn small, titled in the same form, on
// a page of their month (January's month before is in the year before).
TEST(PageRender, MiniMonthsShowTheMonthsBeforeAndAfter)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    // "--month 1,3" with "%m" in the output name writes one file per month, m01.pdf and m03.pdf.
    ASSERT_EQ(runRenderer({ "--page", "a4", "--mini-months", "--year", "2027", "--month", "1,3", "--title-text", "year",
                              "--quiet", "-o", dir.filePath("m%m.pdf") })
                  .status,
        0);
    struct Case {
        const char* file;
        QStringList titles;
        int days; // of the three months
    };
    // Each file must hold every day number of the page's month and of both small months, for
    // example 31 + 31 + 28 for December, January and February.
    for (const Case& c : { Case { "m01.pdf", { "2026年12月", "2027年1月", "2027年2月" }, 31 + 31 + 28 },
             Case { "m03.pdf", { "2027年2月", "2027年3月", "2027年4月" }, 28 + 31 + 30 } }) {
        QStringList words;
        int numbers = 0;
        for (const Word& w : wordsOf(pdftotext, dir.filePath(c.file))) {
            words << w.text;
            bool number = false;
            w.text.toInt(&number);
            numbers += number ? 1 : 0;
        }
        for (const QString& title : c.titles)
            EXPECT_EQ(words.count(title), 1) << c.file << " " << title.toStdString();
        EXPECT_EQ(numbers, c.days) << c.file;
    }
}

// Several pages: one PDF with a page each, or a file each by %Y.
TEST(PageRender, SeveralYearsGoOnePagePerYear)
{
    QTemporaryDir dir;
    // A range of three years written to one PDF must become three pages.
    ASSERT_EQ(runRenderer({ "--page", "a3", "--layout", "year", "--year", "2027-2029", "--quiet", "-o",
                              dir.filePath("years.pdf") })
                  .status,
        0);
    if (const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo"); !pdfinfo.isEmpty()) {
        const QList<QSizeF> sizes = pdfPageSizes(pdfinfo, dir.filePath("years.pdf"));
        ASSERT_EQ(sizes.size(), 3);
        for (const QSizeF& size : sizes)
            EXPECT_NEAR(size.width(), 297 * pointsPerMm, 0.01);
    }
    ASSERT_EQ(runRenderer({ "--page", "a3", "--layout", "year", "--year", "2027-2028", "--quiet", "-o",
                              dir.filePath("y%Y.svg") })
                  .status,
        0);
    for (const char* year : { "2027", "2028" }) {
        // The year title must be a text element holding only the year, surrounded by optional
        // whitespace.
        const QRegularExpression title(QString(R"(>\s*%1\s*</text>)").arg(year));
        EXPECT_TRUE(fileText(dir.filePath(QString("y%1.svg").arg(year))).contains(title)) << year;
    }
}

TEST(PageRender, ABadPageOptionIsAUsageErrorOfOneLine)
{
    // Cases: an unknown paper, an orientation without a paper, a margin too large for A4, and a
    // zero-sized sheet.
    for (const QStringList& args : { QStringList { "--page", "b6" }, QStringList { "--landscape" },
             QStringList { "--page", "a4", "--margin", "100" }, QStringList { "--page", "0x0" } }) {
        const auto run = runRenderer(args + QStringList { "--info" });
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        // The usage error must be exactly one line on stderr, with nothing written to stdout.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
