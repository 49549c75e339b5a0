// Other programs draw our files as our own PNG shows them: rsvg, Inkscape,
// poppler and LibreOffice render each format they read at the picture's
// pixel size, and every day
// number's ink sits where it is in our PNG, within a pixel and a half. The faces must
// agree for that, so the test needs the fontconfig rule the package and the
// setup script install.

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
        { "rsvg", "rsvg-convert", { "svg" }, 1.0 },
        { "inkscape", "inkscape", { "svg", "emf", "wmf" }, 1.0 },
        // Qt's PDF writer sets text a pixel higher than its raster does
        // (1.02 px measured, the same before and after the page boxes moved).
        { "poppler", "pdftoppm", { "pdf" }, 1.5 },
        // LibreOffice's SVG import, through its PDF export, whose page is the
        // picture; it lays text out in its own way (up to 1.3 px measured).
        { "libreoffice", "soffice", { "svg" }, 1.5 },
        // LibreOffice over UNO as a user works: Draw opening a metafile (the
        // page then fitted to the picture), Writer inserting a picture (then
        // anchored at the page's corner); each exported to PDF. Both set the
        // text about a pixel higher than ours (1.06 px measured).
        { "libreoffice-draw", "soffice", { "emf", "wmf" }, 1.5 },
        { "libreoffice-writer", "soffice", { "pdf", "emf" }, 1.5 },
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
            } else if (QString(reader.name) == "libreoffice") {
                const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
                if (pdftoppm.isEmpty())
                    continue;
                run = runProgram(program,
                    { "-env:UserInstallation=file://" + dir.filePath("office"), "--headless", "--convert-to", "pdf",
                        "--outdir", dir.filePath("office-" + format), input },
                    env, 120000);
                if (run.status == 0)
                    run = runProgram(pdftoppm,
                        { "-png", "-singlefile", "-scale-to-x", "182", "-scale-to-y", "167",
                            dir.filePath("office-" + format + "/cal.pdf"), output.chopped(4) },
                        env);
            } else if (QString(reader.name).startsWith("libreoffice-")) {
                const bool writer = QString(reader.name) == "libreoffice-writer";
                QString whyNot;
                const QString python = pythonWithUno();
                const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
                if (officeWith(writer ? OfficeModule::Writer : OfficeModule::Draw, &whyNot).isEmpty()
                    || python.isEmpty() || pdftoppm.isEmpty())
                    continue;
                const QString pdf = dir.filePath(QString("%1-%2.pdf").arg(reader.name, format));
                const QString pipe = QString("pluvane-matrix-%1-%2-%3")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(reader.name, format);
                ChildProcess office; // ends with soffice.bin, whatever happens below
                office.setProcessEnvironment(env);
                office.start(program,
                    { "-env:UserInstallation=file://" + dir.filePath("office-uno"), "--headless", "--invisible",
                        "--norestore", "--accept=pipe,name=" + pipe + ";urp;" });
                ASSERT_TRUE(office.waitForStarted(10000));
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
                    run = runProgram(pdftoppm,
                        { "-png", "-singlefile", "-r", QString::number(dpi, 'f', 3), "-x", "0", "-y", "0", "-W",
                            QString::number(width), "-H", QString::number(height), pdf, output.chopped(4) },
                        env);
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
        GTEST_SKIP() << "none of rsvg-convert, Inkscape, pdftoppm and LibreOffice is installed";
    if (!unmeasured.isEmpty())
        GTEST_SKIP() << "not measured: " << unmeasured.join("; ").toStdString();
}
