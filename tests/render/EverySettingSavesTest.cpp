// Every font height the options allow, with both week starts, both kinds of
// weekday labels and the largest cells, saves in all five formats, and each
// file is read back by a reader we did not write.

#include "RenderProgram.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

// One parameter set: font height, week start, weekday-label language, and whether the cells and
// title are set to 100.
struct Setting {
    int fontHeight;
    const char* weekStart;
    const char* labels;
    bool largestCells;
};

// Found by googletest to print a parameter in failure messages, for example "138 monday english".
void PrintTo(const Setting& s, std::ostream* os)
{
    *os << s.fontHeight << ' ' << s.weekStart << ' ' << s.labels << (s.largestCells ? " largest cells" : "");
}

// Every setting draws March 2027 with the era title and only these four settings varying; --quiet
// keeps stderr empty, which the test requires.
QStringList optionsOf(const Setting& s)
{
    QStringList args { "--year", "2027", "--month", "3", "--quiet", "--font-height", QString::number(s.fontHeight),
        "--week-start", s.weekStart, "--weekday-labels", s.labels, "--title-text", "era" };
    // The largest cells set width, height and title size all to 100.
    if (s.largestCells)
        args << "--cell-width"
             << "100"
             << "--cell-height"
             << "100"
             << "--title-size"
             << "100";
    return args;
}

// The readers, each asked for exactly what it needs.
QString reader(const char* name)
{
    // Returns an empty string when the program is not on PATH, which the test turns into a skip.
    return QStandardPaths::findExecutable(name);
}

// The first <svg> element's width and height, as a converter wrote them.
std::pair<double, double> svgSize(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives 0 by 0, which the following ASSERT_GT checks report as a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return { 0, 0 };
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))
            return { xml.attributes().value("width").toDouble(), xml.attributes().value("height").toDouble() };
    return { 0, 0 };
}

// The largest coordinate of wmf2svg's <line> elements on each axis.
std::pair<double, double> farthestLine(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Starting at 0 means a file with no <line> elements gives 0, 0, which fails the "past half"
    // checks.
    double x = 0, y = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("line")) {
            const auto a = xml.attributes();
            // Each line contributes both of its ends, so the result is the farthest point reached
            // on each axis.
            x = std::max({ x, a.value("x1").toDouble(), a.value("x2").toDouble() });
            y = std::max({ y, a.value("y1").toDouble(), a.value("y2").toDouble() });
        }
    return { x, y };
}

class EverySettingSaves : public testing::TestWithParam<Setting> {};

} // namespace

TEST_P(EverySettingSaves, InAllFiveFormatsReadBackByRealReaders)
{
    // A missing reader skips the whole setting, so the five formats are always checked together.
    for (const char* name : { "wmf2svg", "emf2svg-conv", "rsvg-convert", "pdfinfo", "identify" })
        if (reader(name).isEmpty())
            GTEST_SKIP() << name << " not found (libwmf-bin, emf2svg, librsvg2-bin, poppler-utils, imagemagick)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList options = optionsOf(GetParam());
    // --info gives the sizes that every format's reader-reported size is compared against.
    const auto info = keyValues(runRenderer(options + referenceScreenOption + QStringList { "--info" }).out);
    const int widthPx = info["picwidth"].toInt(), heightPx = info["picheight"].toInt();
    // frame_w and frame_h are divided by 100 into millimetres, the unit the PDF check compares
    // them in.
    const double widthMm = info["frame_w"].toInt() / 100.0, heightMm = info["frame_h"].toInt() / 100.0;
    ASSERT_GT(widthPx, 0);
    ASSERT_GT(heightPx, 0);

    for (const char* format : { "wmf", "emf", "svg", "pdf", "png" }) {
        SCOPED_TRACE(format);
        const QString file = dir.filePath(QString("cal.") + format);
        const auto made = runRenderer(options + referenceScreenOption + QStringList { "-o", file });
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        // A successful save must also print nothing on stderr.
        ASSERT_TRUE(made.err.isEmpty()) << made.err.toStdString();
        // The SVG that wmf2svg or emf2svg-conv writes for the file being checked.
        const QString out = file + ".svg";
        const QString f(format);
        if (f == "wmf") {
            const auto run = runProgram(reader("wmf2svg"), { "-o", out, file });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            // The box keeps the picture's proportions and every rule lies
            // inside it, so no coordinate wrapped around.
            const auto [w, h] = svgSize(out);
            ASSERT_GT(w, 0);
            ASSERT_GT(h, 0);
            // Compares proportions only, because wmf2svg's SVG units need not be millimetres or
            // pixels.
            EXPECT_NEAR(w / h, widthMm / heightMm, 0.01);
            const auto [x, y] = farthestLine(out);
            // Rules reaching past half the box, yet not beyond 1% outside it, mean the grid spans
            // the picture and no coordinate came out negative or wrapped.
            EXPECT_GT(x, 0.5 * w);
            EXPECT_LE(x, w * 1.01);
            EXPECT_GT(y, 0.5 * h);
            EXPECT_LE(y, h * 1.01);
        } else if (f == "emf") {
            const auto run = runProgram(reader("emf2svg-conv"), { "-i", file, "-o", out });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            // emf2svg sizes its page by the drawing's bounds, which take in
            // text running past the picture's edge.
            const auto [w, h] = svgSize(out);
            // A pixel's tolerance for rounding; larger is allowed, since text can extend the
            // bounds.
            EXPECT_GE(w, widthPx - 1);
            EXPECT_GE(h, heightPx - 1);
        } else if (f == "svg") {
            const QString png = file + ".png";
            // Forcing a width of 200 px makes rsvg-convert scale the picture, which fails if the
            // SVG's size or viewBox cannot be read.
            const auto run = runProgram(reader("rsvg-convert"), { "-f", "png", "-w", "200", "-o", png, file });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            const auto size = runProgram(reader("identify"), { "-format", "%w %h", png });
            EXPECT_EQ(size.out.split(' ').value(0), "200") << size.out.toStdString();
        } else if (f == "pdf") {
            const auto run = runProgram(reader("pdfinfo"), { file });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            // pdfinfo reports the page in points, such as "Page size: 595.28 x 841.89 pts".
            const auto m = QRegularExpression(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)").match(run.out);
            ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
            // Points become millimetres at 25.4 mm per 72 pt; 595.28 pt gives 210.00 mm, which
            // must match frame_w / 100 within 0.01 mm.
            EXPECT_NEAR(m.captured(1).toDouble() / 72 * 25.4, widthMm, 0.01);
            EXPECT_NEAR(m.captured(2).toDouble() / 72 * 25.4, heightMm, 0.01);
        } else {
            const auto run = runProgram(reader("identify"), { "-format", "%m %w %h", file });
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            // The PNG must report the format name and exactly the pixel size --info gave.
            EXPECT_EQ(run.out, QString("PNG %1 %2").arg(widthPx).arg(heightPx));
        }
    }
}

// Heights from the smallest to the largest, around 137/138 (where a week
// starting on Monday first ran past 16 bits in a WMF) and 200.
INSTANTIATE_TEST_SUITE_P(FontHeights, EverySettingSaves,
    testing::Values(Setting { 1, "sunday", "english", false }, Setting { 1, "monday", "japanese", true },
        Setting { 12, "monday", "english", false }, Setting { 137, "monday", "english", false },
        Setting { 138, "monday", "english", false }, Setting { 138, "sunday", "japanese", false },
        Setting { 200, "monday", "japanese", false }, Setting { 200, "sunday", "english", true },
        Setting { 500, "monday", "english", false }, Setting { 999, "sunday", "japanese", false },
        Setting { 1000, "monday", "english", false }, Setting { 1000, "sunday", "english", true },
        Setting { 1000, "monday", "japanese", true }, Setting { 1000, "sunday", "japanese", false }),
    [](const testing::TestParamInfo<Setting>& p) {
        // Builds each test name from the setting, for example
        // "Height1000_monday_japanese_LargestCells"; every setting in the list gives a different
        // name.
        return "Height" + std::to_string(p.param.fontHeight) + "_" + p.param.weekStart + "_" + p.param.labels
            + (p.param.largestCells ? "_LargestCells" : "");
    });
