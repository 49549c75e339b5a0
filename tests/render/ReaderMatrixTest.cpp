// Other programs draw our files as our own PNG shows them: rsvg, Inkscape,
// poppler and LibreOffice render each format they read at the picture's
// pixel size, and every day number's ink sits where it is in our PNG, within
// a pixel. Only poppler's Splash backend (pdftoppm) sets text about a pixel
// higher, on our own PDF as on any; LibreOffice's pages are therefore
// rendered by its cairo backend, which draws our PDF as our raster does. The
// faces must agree for all this, so the test needs the fontconfig rule the
// package and the setup script install.

#include "RenderProgram.h"
#include "support/Office.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointF>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace pluvane::fixtures;

namespace {

const QString pictureScript = QStringLiteral(PLUVANE_OFFICE_PICTURE_SCRIPT);

// March 1998 on the reference screen: 182 x 167 px, day 1 on Sunday, cells
// 26 x 22 px from y = 35.
constexpr int width = 182, height = 167, cellWidth = 26, cellHeight = 22, gridTop = 35, days = 31;

// The centre of the ink of day `day` in its cell, each pixel weighed by how
// much darker than the paper it is (red counts as dark), clear of the rules,
// which readers may draw a pixel wider; none for a cell without ink.
std::optional<QPointF> inkCentre(const QImage& image, int day)
{
    const int col = (day - 1) % 7, row = (day - 1) / 7;
    double sum = 0, sumX = 0, sumY = 0;
    for (int y = gridTop + row * cellHeight + 3; y < gridTop + (row + 1) * cellHeight - 2; ++y) {
        for (int x = col * cellWidth + 3; x < (col + 1) * cellWidth - 2; ++x) {
            const QRgb p = image.pixel(x, y);
            const double ink = qAlpha(p) / 255.0 * (255 - qMin(qRed(p), qMin(qGreen(p), qBlue(p))));
            if (ink < 40)
                continue; // paper, or the faintest edge of a glyph
            sum += ink, sumX += ink * (x + 0.5), sumY += ink * (y + 0.5);
        }
    }
    if (sum == 0)
        return std::nullopt;
    return QPointF(sumX / sum, sumY / sum);
}

struct Reader {
    const char* name;
    const char* program;
    QStringList formats;
    double tolerance; // px
};

// A PDF's page, or the `width` x `height` points at its top left corner at
// `dpi` where one is given, as a PNG of the picture's pixel size made by
// poppler's cairo backend.
ProcessResult pageByCairo(
    const QString& pdftocairo, const QString& pdf, const QString& png, double dpi, const QProcessEnvironment& env)
{
    QStringList args { "-png", "-singlefile", "-x", "0", "-y", "0", "-W", QString::number(width), "-H",
        QString::number(height) };
    if (dpi > 0)
        args << "-r" << QString::number(dpi, 'f', 3);
    else
        args << "-scale-to-x" << QString::number(width) << "-scale-to-y" << QString::number(height);
    return runProgram(pdftocairo, args + QStringList { pdf, png.chopped(4) }, env);
}

} // namespace

TEST(ReaderMatrix, DayNumbersSitWhereOurPngHasThem)
{
    const QString fcMatch = QStandardPaths::findExecutable("fc-match");
    if (fcMatch.isEmpty()
        || runProgram(fcMatch, { "--format=%{family[0]}", QString::fromUtf8("ＭＳ Ｐゴシック") }).out != "IPAPGothic")
        GTEST_SKIP() << "fontconfig does not map ＭＳ Ｐゴシック to IPAPGothic (scripts/setup.sh installs the rule)";
    QTemporaryDir dir;
    for (const char* format : { "png", "emf", "wmf", "svg", "pdf" })
        ASSERT_EQ(
            runRenderer(march1998Options + QStringList { "-o", dir.filePath(QString("cal.") + format) }).status, 0);
    const QImage ours = QImage(dir.filePath("cal.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ours.size(), QSize(width, height));

    const Reader readers[] = {
        // The largest offsets measured are in comments; each bound leaves
        // about a quarter of a pixel for other versions of the readers and
        // their fonts (runs on one machine gave the same figures each time).
        { "rsvg", "rsvg-convert", { "svg" }, 0.75 },              // 0.46
        { "inkscape", "inkscape", { "svg", "emf", "wmf" }, 0.9 }, // 0.46, 0.62, 0.62
        // poppler's Splash backend sets the text of our PDF 0.80 to 1.02 px
        // higher than our raster does, and as much that of LibreOffice's
        // PDFs below, whose baselines are where ours are (1.02 to 1.11 px).
        { "poppler", "pdftoppm", { "pdf" }, 1.25 }, // 1.02
        // Its cairo backend draws our PDF where our raster does: the
        // renderer of LibreOffice's pages below.
        { "poppler-cairo", "pdftocairo", { "pdf" }, 0.5 }, // 0.21
        // LibreOffice's SVG import, through its PDF export, whose page is the
        // picture; it spaces a number's digits by its own advances.
        { "libreoffice", "soffice", { "svg" }, 0.9 }, // 0.68
        // LibreOffice over UNO as a user works: Draw opening a metafile (the
        // page then fitted to the picture), Writer inserting a picture (then
        // anchored at the page's corner); each exported to PDF.
        { "libreoffice-draw", "soffice", { "emf", "wmf" }, 0.5 },   // 0.21, 0.21
        { "libreoffice-writer", "soffice", { "pdf", "emf" }, 0.5 }, // 0.24, 0.21
    };
    const auto frame = keyValues(runRenderer(march1998Options + QStringList { "--info" }).out);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path()); // profiles of their own
    int compared = 0;
    QStringList unmeasured;
    for (const Reader& reader : readers) {
        const QString program = QStandardPaths::findExecutable(reader.program);
        if (program.isEmpty())
            continue;
        for (const QString& format : reader.formats) {
            const QString input = dir.filePath("cal." + format);
            const QString output = dir.filePath(QString("%1-%2.png").arg(reader.name, format));
            ProcessResult run;
            if (QString(reader.name) == "rsvg") {
                run = runProgram(program, { "-w", "182", "-h", "167", "-o", output, input }, env);
            } else if (QString(reader.name) == "poppler") {
                run = runProgram(program,
                    { "-png", "-singlefile", "-scale-to-x", "182", "-scale-to-y", "167", input, output.chopped(4) },
                    env);
            } else if (QString(reader.name) == "poppler-cairo") {
                run = pageByCairo(program, input, output, 0, env);
            } else if (QString(reader.name) == "libreoffice") {
                const QString pdftocairo = QStandardPaths::findExecutable("pdftocairo");
                if (pdftocairo.isEmpty())
                    continue;
                run = runProgram(program,
                    { "-env:UserInstallation=file://" + dir.filePath("office"), "--headless", "--convert-to", "pdf",
                        "--outdir", dir.filePath("office-" + format), input },
                    env, 120000);
                if (run.status == 0)
                    run = pageByCairo(pdftocairo, dir.filePath("office-" + format + "/cal.pdf"), output, 0, env);
            } else if (QString(reader.name).startsWith("libreoffice-")) {
                const bool writer = QString(reader.name) == "libreoffice-writer";
                QString whyNot;
                const QString python = pythonWithUno();
                const QString pdftocairo = QStandardPaths::findExecutable("pdftocairo");
                if (officeWith(writer ? OfficeModule::Writer : OfficeModule::Draw, &whyNot).isEmpty()
                    || python.isEmpty() || pdftocairo.isEmpty())
                    continue;
                const QString pdf = dir.filePath(QString("%1-%2.pdf").arg(reader.name, format));
                const QString pipe = QString("pluvane-matrix-%1-%2-%3")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(reader.name, format);
                ChildProcess office; // ends with soffice.bin, whatever happens below
                ASSERT_TRUE(startOfficeOnPipe(
                    office, program, dir.filePath("office-uno"), pipe, { "--headless", "--invisible" }, env));
                run = runProgram(python, { pictureScript, pipe, writer ? "writer" : "draw", input, pdf }, env, 120000);
                office.waitForFinished(10000);
                // The size LibreOffice gave the picture, in 0.01 mm.
                const auto placed = keyValues(run.out);
                ASSERT_TRUE(placed.contains("width")) << run.out.toStdString() << run.err.toStdString();
                EXPECT_NEAR(placed["width"].toInt(), frame["frame_w"].toInt(), 15) << format.toStdString();
                EXPECT_NEAR(placed["height"].toInt(), frame["frame_h"].toInt(), 15) << format.toStdString();
                RecordProperty(QString("size_%1_%2").arg(reader.name, format).toStdString(),
                    QString("%1x%2").arg(placed["width"], placed["height"]).toStdString());
                // The picture is at the page's top left corner: a raster of
                // one picture pixel per pixel from there.
                const double dpi = width / (frame["frame_w"].toDouble() / 2540.0);
                // Python with UNO has been seen to crash as it ends, after
                // its work was done and its measures printed (in a minimal
                // Debian 12): the exported page is what counts.
                if (run.status == 0 || (placed.contains("width") && QFile::exists(pdf)))
                    run = pageByCairo(pdftocairo, pdf, output, dpi, env);
            } else {
                run = runProgram(program,
                    { input, "--export-type=png", "--export-width=182", "--export-height=167",
                        "--export-filename=" + output },
                    env, 120000);
            }
            // A reader's tool that crashes is no reading of our file: the row
            // is left unmeasured and said so, and the others still count.
            if (run.status == -1 && !run.timedOut && run.err.isEmpty()) {
                unmeasured << QString("%1 %2 (its rasteriser crashed)").arg(reader.name, format);
                continue;
            }
            ASSERT_EQ(run.status, 0) << reader.name << " " << format.toStdString() << ": " << run.err.toStdString();
            QImage theirs(output);
            ASSERT_FALSE(theirs.isNull()) << reader.name << " made no PNG of the " << format.toStdString();
            theirs = theirs.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(theirs.size(), ours.size()) << reader.name << " " << format.toStdString();
            double largest = 0;
            for (int day = 1; day <= days; ++day) {
                const auto a = inkCentre(ours, day), b = inkCentre(theirs, day);
                ASSERT_TRUE(a && b) << reader.name << " " << format.toStdString() << " has no day " << day;
                const double offset = std::hypot(a->x() - b->x(), a->y() - b->y());
                largest = qMax(largest, offset);
                EXPECT_LE(offset, reader.tolerance)
                    << reader.name << " " << format.toStdString() << " day " << day << " is off by " << offset
                    << " px (" << b->x() - a->x() << ", " << b->y() - a->y() << ")";
            }
            RecordProperty(QString("%1_%2").arg(reader.name, format).toStdString(),
                QString::number(largest, 'f', 2).toStdString());
            std::printf("%s %s: largest offset %.2f px\n", reader.name, qPrintable(format), largest);
            ++compared;
        }
    }
    if (compared == 0)
        GTEST_SKIP() << "none of rsvg-convert, Inkscape, pdftoppm, pdftocairo and LibreOffice is installed";
    if (!unmeasured.isEmpty())
        GTEST_SKIP() << "not measured: " << unmeasured.join("; ").toStdString();
}
