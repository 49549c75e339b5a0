// Scribus, where it is installed, imports our WMF and EMF with every
// character of a Japanese title: "2027年11月" keeps both ones. Scribus draws
// imported text as outlines, so the title is read from its PDF export as
// glyphs, each a run of inked columns above the grid.

#include "RenderProgram.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pluvane::fixtures;

namespace {

const QString importScript = QStringLiteral(PLUVANE_SCRIBUS_IMPORT_SCRIPT);

double inkOf(QRgb p)
{
    return qAlpha(p) / 255.0 * (255 - qMin(qRed(p), qMin(qGreen(p), qBlue(p))));
}

// The centres of the title's glyphs from left to right: the runs of inked
// columns above the first rule that crosses most of the picture.
std::vector<double> titleGlyphs(const QImage& image, int pictureWidth)
{
    int rule = 0;
    for (; rule < image.height(); ++rule) {
        int inked = 0;
        for (int x = 0; x < image.width(); ++x)
            inked += inkOf(image.pixel(x, rule)) > 40;
        if (inked > pictureWidth * 8 / 10)
            break;
    }
    std::vector<double> column(image.width(), 0);
    for (int y = 0; y < rule - 2; ++y) // clear of the rule, which readers may draw wider
        for (int x = 0; x < image.width(); ++x)
            column[x] += inkOf(image.pixel(x, y));
    std::vector<double> centres;
    double sum = 0, sumX = 0;
    for (int x = 0; x <= image.width(); ++x) {
        if (x < image.width() && column[x] > 60) {
            sum += column[x], sumX += column[x] * (x + 0.5);
        } else if (sum > 0) {
            centres.push_back(sumX / sum);
            sum = sumX = 0;
        }
    }
    return centres;
}

} // namespace

TEST(ScribusImport, KeepsEveryCharacterOfAJapaneseTitle)
{
    const QString scribus = QStandardPaths::findExecutable("scribus");
    if (scribus.isEmpty())
        GTEST_SKIP() << "Scribus is not installed";
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // Scribus draws WMF text with the face fontconfig gives for the name.
    const QString fcMatch = QStandardPaths::findExecutable("fc-match");
    if (fcMatch.isEmpty()
        || runProgram(fcMatch, { "--format=%{family[0]}", QString::fromUtf8("ＭＳ Ｐゴシック") }).out != "IPAPGothic")
        GTEST_SKIP() << "fontconfig does not map ＭＳ Ｐゴシック to IPAPGothic (scripts/setup.sh installs the rule)";

    QTemporaryDir dir;
    const QStringList november2027
        = referenceScreenOption + QStringList { "--year", "2027", "--month", "11", "--title-text", "year", "--quiet" };
    for (const char* format : { "png", "wmf", "emf" })
        ASSERT_EQ(runRenderer(november2027 + QStringList { "-o", dir.filePath(QString("cal.") + format) }).status, 0);
    const auto info = keyValues(runRenderer(november2027 + QStringList { "--info" }).out);
    ASSERT_EQ(info["title"], QString::fromUtf8("2027年11月"));
    const int pictureWidth = info["picwidth"].toInt();
    const QImage ours = QImage(dir.filePath("cal.png")).convertToFormat(QImage::Format_ARGB32);
    const std::vector<double> expected = titleGlyphs(ours, pictureWidth);
    ASSERT_EQ(expected.size(), 8u) << "our own PNG's title";
    // A raster of one picture pixel per pixel: frame_w is in 0.01 mm.
    const double dpi = pictureWidth / (info["frame_w"].toDouble() / 2540.0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path()); // a profile of its own
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char* format : { "wmf", "emf" }) {
        SCOPED_TRACE(format);
        const QString pdf = dir.filePath(QString("scribus-%1.pdf").arg(format));
        const auto run = runProgram(
            scribus, { "-g", "-ns", "-py", importScript, dir.filePath(QString("cal.") + format), pdf }, env, 120000);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString png = dir.filePath(QString("scribus-%1").arg(format));
        // Scribus places the drawing's top left corner at the page's.
        ASSERT_EQ(runProgram(pdftoppm,
                      { "-png", "-singlefile", "-f", "1", "-l", "1", "-r", QString::number(dpi, 'f', 3), "-x", "0",
                          "-y", "0", "-W", QString::number(pictureWidth + 10), "-H", info["picheight"], pdf, png })
                      .status,
            0);
        const QImage theirs = QImage(png + ".png").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(theirs.isNull());
        const std::vector<double> glyphs = titleGlyphs(theirs, pictureWidth);
        ASSERT_EQ(glyphs.size(), expected.size()) << "Scribus drew the title as " << glyphs.size() << " glyphs";
        // The WMF's advances place each glyph where ours is, measured from
        // the first. Scribus sets the EMF's text by its own advances (up to
        // 6 px off at the end of this title), so only its glyphs are counted.
        double largest = 0;
        for (std::size_t i = 1; i < glyphs.size(); ++i) {
            const double offset = (glyphs[i] - glyphs[0]) - (expected[i] - expected[0]);
            largest = qMax(largest, std::abs(offset));
            if (QString(format) == "wmf") {
                EXPECT_LE(std::abs(offset), 1.0) << "glyph " << i << " is off by " << offset << " px";
            }
        }
        RecordProperty(QString("largest_%1").arg(format).toStdString(), QString::number(largest, 'f', 2).toStdString());
        std::printf("scribus %s: title glyphs off by at most %.2f px\n", format, largest);
    }
}
