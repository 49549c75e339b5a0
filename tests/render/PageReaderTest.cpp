// Pages in the programs people open them with: an A4 month page and an A3
// landscape year page, in PDF, SVG, EMF and WMF, turned into PDF by each
// reader (poppler reads ours as it is; rsvg-convert and Inkscape convert;
// LibreOffice Draw opens the file over UNO and exports it), then read back
// with poppler: the page's size within 0.2 mm, and every day number in its
// own cell. Each reader's test skips, saying why, where its program is
// missing.

#include "PdfText.h"
#include "RenderProgram.h"
#include "support/Office.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointF>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace pluvane::fixtures;

namespace {

const QString pageScript = QStringLiteral(PLUVANE_OFFICE_PAGE_SCRIPT);

struct PageCase {
    const char* name;
    QStringList args;
    double widthMm, heightMm;
};

// The English title form, so that no title is a number.
const PageCase pages[] = {
    { "a4-month", { "--page", "a4", "--year", "2027", "--month", "3", "--title-text", "english" }, 210, 297 },
    { "a3-year", { "--page", "a3", "--landscape", "--layout", "year", "--year", "2027", "--title-text", "english" },
        420, 297 },
};

// A day number's box centre, in mm from the page's top left corner.
struct DayNumber {
    int day;
    double x, y;
};

QList<DayNumber> dayNumbersOf(const QList<Word>& words)
{
    QList<DayNumber> days;
    for (const Word& w : words) {
        bool number = false;
        const int day = w.text.toInt(&number);
        if (number && day >= 1 && day <= 31)
            days << DayNumber { day, (w.xMin + w.xMax) / 2 / pointsPerMm, (w.yMin + w.yMax) / 2 / pointsPerMm };
    }
    return days;
}

// The cell's size on a page of our own: the least distance between two day
// numbers side by side (a column) and one above the other (a row).
QSizeF cellOf(const QList<DayNumber>& ours)
{
    double width = 1e9, height = 1e9;
    for (const DayNumber& a : ours) {
        for (const DayNumber& b : ours) {
            const double dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
            if (dy < 0.5 && dx > 1)
                width = std::min(width, dx);
            if (dx < 0.5 && dy > 1)
                height = std::min(height, dy);
        }
    }
    return { width, height };
}

// The day numbers of `ours` that `theirs` has nowhere within `mm` of where
// ours are.
int daysAway(const QList<DayNumber>& ours, const QList<DayNumber>& theirs, double mm)
{
    int away = 0;
    for (const DayNumber& d : ours)
        away += std::none_of(theirs.begin(), theirs.end(),
            [&](const DayNumber& t) { return t.day == d.day && std::hypot(t.x - d.x, t.y - d.y) < mm; });
    return away;
}

// What a reader made of one file: a PDF to read back, and the size it says
// it gave the page (LibreOffice), in mm.
struct Reading {
    QString pdf;
    std::optional<QSizeF> statedMm;
};

using Reader = std::function<std::optional<Reading>(const QString& input, const QString& pdf, QTemporaryDir& dir)>;

// Reads every page in every format the reader takes and checks the result.
// `sizeToleranceMm` by format, 0.2 unless given.
void checkPages(const char* reader, const QStringList& formats, const Reader& read,
    const std::map<QString, double>& sizeToleranceMm = {})
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed to read the pages back";
    for (const PageCase& page : pages) {
        QTemporaryDir dir;
        for (const char* format : { "pdf", "svg", "emf", "wmf" })
            ASSERT_EQ(runRenderer(page.args + QStringList { "--quiet", "-o", dir.filePath(QString("page.") + format) })
                          .status,
                0);
        const QList<DayNumber> ours = dayNumbersOf(wordsOf(pdftotext, dir.filePath("page.pdf")));
        const QSizeF cell = cellOf(ours);
        ASSERT_GT(cell.width(), 5); // mm
        ASSERT_GT(cell.height(), 3);
        std::map<int, int> ourCounts;
        for (const DayNumber& d : ours)
            ++ourCounts[d.day];
        // Our own PDF, by its --info: every day once, in its own cell.
        const auto info = keyValues(runRenderer(page.args + QStringList { "--info" }).out);
        if (info.contains("cellwidth")) {
            ASSERT_EQ(ours.size(), info["daycount"].toInt());
            const double unit = 0.1; // mm
            const double left = info["grid_left"].toInt() * unit;
            const double top = (info["grid_top"].toInt() + info["gridtop"].toInt()) * unit;
            const double cw = info["cellwidth"].toInt() * unit, ch = info["cellheight"].toInt() * unit;
            for (const DayNumber& d : ours) {
                const int at = info["firstcol"].toInt() + d.day - 1;
                EXPECT_NEAR(d.x, left + (at % 7 + 0.5) * cw, cw / 2) << d.day;
                EXPECT_NEAR(d.y, top + (at / 7 + 0.5) * ch, ch / 2) << d.day;
            }
        } else {
            ASSERT_EQ(ours.size(), 365);
        }

        for (const QString& format : formats) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(reader, page.name, format).toStdString());
            const QString pdf = dir.filePath(QString("%1-%2.pdf").arg(reader, format));
            std::optional<Reading> reading = read(dir.filePath("page." + format), pdf, dir);
            if (::testing::Test::HasFatalFailure() || !reading)
                return;
            QList<DayNumber> theirs = dayNumbersOf(wordsOf(pdftotext, reading->pdf));
            // LibreOffice Draw, under load, once set every number of the A3
            // year page's WMF 15 to 22 mm from where it sets them in every
            // other run, and set them right reading the same bytes again; a
            // reading with numbers astray is made once more, and checked.
            if (const int away = daysAway(ours, theirs, 2.0); away > 0) {
                std::printf("  %d day numbers astray in %s; read again\n", away, qPrintable(format));
                reading = read(dir.filePath("page." + format), pdf, dir);
                if (::testing::Test::HasFatalFailure() || !reading)
                    return;
                theirs = dayNumbersOf(wordsOf(pdftotext, reading->pdf));
            }
            const double tolerance = sizeToleranceMm.contains(format) ? sizeToleranceMm.at(format) : 0.2;
            const QList<QSizeF> sizes = pdfPageSizes(pdfinfo, reading->pdf);
            ASSERT_FALSE(sizes.isEmpty());
            const QSizeF mm = sizes.front() / pointsPerMm;
            EXPECT_NEAR(mm.width(), page.widthMm, tolerance);
            EXPECT_NEAR(mm.height(), page.heightMm, tolerance);
            if (reading->statedMm) {
                EXPECT_NEAR(reading->statedMm->width(), page.widthMm, tolerance);
                EXPECT_NEAR(reading->statedMm->height(), page.heightMm, tolerance);
            }
            // Every day number the reader drew, in the cell of ours: the
            // nearest of its number is within half a cell each way, and each
            // number is there as often as on our page.
            std::map<int, int> counts;
            for (const DayNumber& d : theirs)
                ++counts[d.day];
            EXPECT_EQ(counts, ourCounts);
            double largest = 0;
            for (const DayNumber& d : ours) {
                const DayNumber* nearest = nullptr;
                for (const DayNumber& t : theirs)
                    if (t.day == d.day
                        && (!nearest
                            || std::hypot(t.x - d.x, t.y - d.y) < std::hypot(nearest->x - d.x, nearest->y - d.y)))
                        nearest = &t;
                ASSERT_NE(nearest, nullptr) << "no " << d.day;
                EXPECT_LT(std::abs(nearest->x - d.x), cell.width() / 2) << d.day;
                EXPECT_LT(std::abs(nearest->y - d.y), cell.height() / 2) << d.day;
                // Closer still: rsvg and Inkscape set the numbers within
                // 0.15 mm of where poppler reads them in our PDF, LibreOffice
                // within 1.1 mm (a box of its own font's height).
                EXPECT_LT(std::hypot(nearest->x - d.x, nearest->y - d.y), 2.0) << d.day;
                largest = std::max(largest, std::hypot(nearest->x - d.x, nearest->y - d.y));
            }
            std::printf("%s %s %s: page %.2f x %.2f mm%s, %lld day numbers, largest offset %.2f mm (cell %.1f x %.1f "
                        "mm)\n",
                reader, page.name, qPrintable(format), mm.width(), mm.height(),
                reading->statedMm ? qPrintable(QString(" (stated %1 x %2)")
                                                   .arg(reading->statedMm->width(), 0, 'f', 2)
                                                   .arg(reading->statedMm->height(), 0, 'f', 2))
                                  : "",
                static_cast<long long>(theirs.size()), largest, cell.width(), cell.height());
            ::testing::Test::RecordProperty(QString("%1_%2_%3").arg(reader, page.name, format).toStdString(),
                QString("%1x%2 %3")
                    .arg(mm.width(), 0, 'f', 2)
                    .arg(mm.height(), 0, 'f', 2)
                    .arg(largest, 0, 'f', 2)
                    .toStdString());
        }
    }
}

// A reader's tool run to its end; a failure fails the test with what it said.
std::optional<Reading> converted(
    const QString& program, const QStringList& args, const QString& pdf, const QTemporaryDir& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path()); // a profile of its own
    const ProcessResult run = runProgram(program, args, env, 120000);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    if (run.status != 0 || !QFile::exists(pdf)) {
        ADD_FAILURE() << "no PDF from " << program.toStdString();
        return std::nullopt;
    }
    return Reading { pdf, std::nullopt };
}

} // namespace

TEST(PageReaders, Poppler)
{
    checkPages("poppler", { "pdf" }, [](const QString& input, const QString&, QTemporaryDir&) {
        return Reading { input, std::nullopt };
    });
}

TEST(PageReaders, Rsvg)
{
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    checkPages("rsvg", { "svg" }, [&](const QString& input, const QString& pdf, QTemporaryDir& dir) {
        return converted(rsvg, { "-f", "pdf", "-o", pdf, input }, pdf, dir);
    });
}

TEST(PageReaders, Inkscape)
{
    const QString inkscape = QStandardPaths::findExecutable("inkscape");
    if (inkscape.isEmpty())
        GTEST_SKIP() << "Inkscape is not installed";
    checkPages(
        "inkscape", { "pdf", "svg", "emf", "wmf" }, [&](const QString& input, const QString& pdf, QTemporaryDir& dir) {
            // Inkscape 1.2 puts an EMF's drawing with the corner of the
            // header's bounds at the page's corner: a page's bounds are the
            // whole sheet, or the calendar would sit a margin up and left.
            return converted(inkscape, { input, "--export-type=pdf", "--export-filename=" + pdf }, pdf, dir);
        });
}

// Draw opens a metafile or an SVG as a picture shrunk into an A4 page's
// printable area; the script gives it its original size, as a user does,
// and fits the page to it. LibreOffice 7.4 gives every SVG 0.26 mm more each
// way than its width and height (a plain 210 x 297 mm SVG of one rectangle
// too), so SVG is held to 0.3 mm.
TEST(PageReaders, LibreOfficeDraw)
{
    QString whyNot;
    const QString soffice = officeWith(OfficeModule::Draw, &whyNot);
    if (soffice.isEmpty())
        GTEST_SKIP() << whyNot.toStdString();
    const QString python = pythonWithUno();
    if (python.isEmpty())
        GTEST_SKIP() << "no Python with UNO (python3-uno)";
    const auto read = [&](const QString& input, const QString& pdf, QTemporaryDir& dir) -> std::optional<Reading> {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        const QString pipe = QString("pluvane-pages-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QFileInfo(pdf).completeBaseName());
        ChildProcess office; // ends with soffice.bin, whatever happens below
        EXPECT_TRUE(
            startOfficeOnPipe(office, soffice, dir.filePath("office"), pipe, { "--headless", "--invisible" }, env));
        const ProcessResult run = runProgram(python, { pageScript, pipe, input, pdf }, env, 120000);
        office.waitForFinished(10000);
        const auto placed = keyValues(run.out);
        // Python with UNO has been seen to crash as it ends, its work done
        // (see ReaderMatrixTest): the exported page is what counts.
        if (!placed.contains("width") || !QFile::exists(pdf)) {
            ADD_FAILURE() << "LibreOffice gave no page: " << run.out.toStdString() << run.err.toStdString();
            return std::nullopt;
        }
        std::printf("  Draw opened %s at %.2f x %.2f mm\n", qPrintable(QFileInfo(input).fileName()),
            placed["opened_width"].toInt() / 100.0, placed["opened_height"].toInt() / 100.0);
        return Reading { pdf, QSizeF(placed["width"].toInt() / 100.0, placed["height"].toInt() / 100.0) };
    };
    checkPages("libreoffice-draw", { "pdf", "svg", "emf", "wmf" }, read, { { "svg", 0.3 } });
}
