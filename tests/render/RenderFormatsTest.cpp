// The formats beyond metafiles and the batches, as pluvane-render writes them
// and other programs read them.

#include "RenderProgram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

// What --info prints for these options, by key.
QMap<QString, QString> infoOf(const QStringList& args)
{
    // Runs the renderer once with --info appended and hands its standard output to keyValues, so
    // tests can read fields such as frame_w or picwidth for the same options they render with.
    return keyValues(runRenderer(args + QStringList { "--info" }).out);
}

} // namespace

TEST(RenderFormats, SvgStatesThePhysicalSizeAndKeepsTextAndLines)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("march.svg");
    ASSERT_EQ(runRenderer(march1998Options + QStringList { "-o", svg }).status, 0);
    const QString doc = fileText(svg);
    const auto info = infoOf(march1998Options);
    // frame_w and frame_h are in hundredths of a millimetre, so a frame_w of 6370 gives
    // width="63.70mm", always with two decimals.
    const QString size = QString("width=\"%1mm\" height=\"%2mm\"")
                             .arg(info["frame_w"].toInt() / 100.0, 0, 'f', 2)
                             .arg(info["frame_h"].toInt() / 100.0, 0, 'f', 2);
    EXPECT_TRUE(doc.contains(size)) << size.toStdString();
    // The view box is that size in 96-dpi pixels, as Inkscape pastes it.
    const auto box = QRegularExpression(R"re(viewBox="0 0 ([0-9.]+) ([0-9.]+)")re").match(doc);
    ASSERT_TRUE(box.hasMatch());
    // Converts 96-dpi pixels back to hundredths of a millimetre (25.4 mm an inch, times 100). For
    // example, a frame_w of 6370 needs a box width of about 240.76.
    EXPECT_NEAR(box.captured(1).toDouble() / 96 * 2540, info["frame_w"].toInt(), 0.01);
    EXPECT_NEAR(box.captured(2).toDouble() / 96 * 2540, info["frame_h"].toInt(), 0.01);
    // The polyline count is pinned exactly, so adding or merging lines in the SVG writer changes
    // this number.
    EXPECT_EQ(doc.count("<polyline"), 16);
    const QRegularExpression text(R"re(<text fill="(#[0-9a-f]{6})"[^>]* y="([^"]*)" font-family="([^"]*)")re"
                                  R"re( font-size="([0-9]+)"[^>]*>\s*([^<]*)</text>)re");
    QStringList strings;
    // Walks every text element in document order, collecting its trimmed content, and checks
    // colour, baseline and family on each one as it goes.
    for (auto m = text.globalMatch(doc); m.hasNext();) {
        const auto match = m.next();
        strings << match.captured(5).trimmed();
        // Only the texts "1" and "SUN" have their fill checked; other texts may take any colour.
        if (match.captured(5).trimmed() == "1" || match.captured(5).trimmed() == "SUN") {
            EXPECT_EQ(match.captured(1), "#ff0000");
        }
        // Baselines on whole pixels, where our PNG draws them.
        EXPECT_EQ(match.captured(2), QString::number(match.captured(2).toDouble(), 'f', 0))
            << match.captured(5).toStdString();
        // The face, the face drawn here, the generic family; unquoted, as
        // LibreOffice reads a quoted name with its quotes.
        EXPECT_EQ(match.captured(3), "ＭＳ Ｐゴシック, IPAPGothic, sans-serif");
    }
    // 39 is the 31 day numbers (indices 0 to 30), then the title "3" (index 31), then the seven
    // weekday names (32 to 38, ending with SAT). A change in the SVG's text order breaks the index
    // checks below.
    ASSERT_EQ(strings.size(), 39) << doc.left(3000).toStdString();
    EXPECT_EQ(strings[30], "31");
    EXPECT_EQ(strings[31], "3");
    EXPECT_EQ(strings[38], "SAT");
}

// The chosen face first, bare where CSS reads it so (LibreOffice takes the
// first family with any quotes it has as the face's name; a name CSS cannot
// read bare keeps them), and last the generic family of the face's kind, for
// a reader that has none of the faces named.
TEST(RenderFormats, SvgNamesTheFaceFirstAndItsKindLast)
{
    // Names that CSS cannot read bare keep single quotes: "M+ 1p" for its plus sign, "serif"
    // because it is itself a generic keyword, and "initial Sans" because it starts with a CSS-wide
    // keyword. The Mincho face and DejaVu Serif end in serif and the others in sans-serif.
    const struct {
        const char* face;
        const char* first;
        const char* generic;
    } cases[] = {
        { "ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック", "sans-serif" },
        { "ＭＳ Ｐ明朝", "ＭＳ Ｐ明朝", "serif" },
        { "DejaVu Serif", "DejaVu Serif", "serif" },
        { "Sans Serif", "Sans Serif", "sans-serif" },
        { "Microsoft Sans Serif", "Microsoft Sans Serif", "sans-serif" },
        { "M+ 1p", "'M+ 1p'", "sans-serif" },
        { "serif", "'serif'", "serif" },
        { "initial Sans", "'initial Sans'", "sans-serif" },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // Every case writes the same path, so each run overwrites the previous SVG before it is
        // read.
        const QString svg = dir.filePath("face.svg");
        ASSERT_EQ(
            runRenderer(march1998Options + QStringList { "--font", QString::fromUtf8(c.face), "-o", svg }).status, 0);
        const auto family = QRegularExpression(R"re(<text [^>]*font-family="([^"]*)")re").match(fileText(svg));
        ASSERT_TRUE(family.hasMatch()) << c.face;
        // section(", ", 0, 0) is the first family and section(", ", -1) is the last, so the faces
        // in between are not checked here.
        EXPECT_EQ(family.captured(1).section(", ", 0, 0).toStdString(), c.first) << c.face;
        EXPECT_EQ(family.captured(1).section(", ", -1).toStdString(), c.generic) << c.face;
    }
}

TEST(RenderFormats, SvgDrawingFillsItsViewBoxInRsvgOnEveryScreen)
{
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    // Whatever the screen's pixels are, rsvg at 96 dpi makes an image of the
    // frame in 96-dpi pixels, with the grid's last rule in its last two rows
    // (the frame's last pixel may be partly covered).
    for (const char* screen : { "800x600:280x210", "1920x1080:344x194", "1280x1024:508x286" }) {
        QTemporaryDir dir;
        const QStringList options { "--year", "1998", "--month", "3", "--screen", screen };
        ASSERT_EQ(runRenderer(options + QStringList { "-o", dir.filePath("a.svg") }).status, 0);
        const auto run = runProgram(rsvg, { "-o", dir.filePath("a.png"), dir.filePath("a.svg") });
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const auto info = infoOf(options);
        const QImage image = QImage(dir.filePath("a.png")).convertToFormat(QImage::Format_ARGB32);
        // rsvg-convert's default 96 dpi turns the frame's hundredths of a millimetre into pixels.
        // A one-pixel tolerance absorbs its rounding.
        EXPECT_NEAR(image.width(), info["frame_w"].toInt() / 2540.0 * 96, 1) << screen;
        EXPECT_NEAR(image.height(), info["frame_h"].toInt() / 2540.0 * 96, 1) << screen;
        // Scans the middle half of the columns and counts those where either of the two bottom
        // rows has alpha above 100.
        int dark = 0;
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            dark += qMax(qAlpha(image.pixel(x, image.height() - 1)), qAlpha(image.pixel(x, image.height() - 2))) > 100;
        // Nearly every scanned column must be dark. For a width of 240, the loop covers x from 60
        // to 179 (120 columns) and needs more than 118.
        EXPECT_GT(dark, image.width() / 2 - 2) << screen;
    }
}

TEST(RenderFormats, PdfIsOnePageTheSizeOfTheFrameWithRealText)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("march.pdf");
    ASSERT_EQ(runRenderer(march1998Options + QStringList { "-o", pdf }).status, 0);
    const auto info = runProgram("pdfinfo", { pdf });
    ASSERT_EQ(info.status, 0) << "pdfinfo (poppler-utils) could not read it: " << info.err.toStdString();
    // The trailing newline in the pattern keeps a count such as 10 or 12 from matching 1.
    EXPECT_TRUE(info.out.contains(QRegularExpression(R"(Pages:\s+1\n)")));
    const auto frame = infoOf(march1998Options);
    // 63.70 x 58.45 mm, to the hundredth of a millimetre.
    const auto m = QRegularExpression(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)").match(info.out);
    ASSERT_TRUE(m.hasMatch()) << info.out.toStdString();
    // Converts PDF points to millimetres (72 points an inch). A tolerance of 0.005 mm holds the
    // page to half of frame_w's hundredth-millimetre step.
    EXPECT_NEAR(m.captured(1).toDouble() / 72 * 25.4, frame["frame_w"].toInt() / 100.0, 0.005);
    EXPECT_NEAR(m.captured(2).toDouble() / 72 * 25.4, frame["frame_h"].toInt() / 100.0, 0.005);
    // -layout keeps the words of a line apart, and "-" sends the text to standard output instead
    // of a file.
    const QString text = runProgram("pdftotext", { "-layout", pdf, "-" }).out;
    for (const char* word : { "SUN", "MON", "SAT", "31", "15" })
        EXPECT_TRUE(text.contains(word)) << word << " not found in: " << text.toStdString();
}

TEST(RenderFormats, PngAtScaleOnPaperOrTransparent)
{
    QTemporaryDir dir;
    const auto info = infoOf(march1998Options);
    // picwidth and picheight are the picture's size in pixels at scale 1; the scaled PNG must be
    // exactly three times that.
    const QSize pixels(info["picwidth"].toInt(), info["picheight"].toInt());
    ASSERT_EQ(runRenderer(march1998Options + QStringList { "-o", dir.filePath("a.png"), "--scale", "3" }).status, 0);
    const QImage paper(dir.filePath("a.png"));
    EXPECT_EQ(paper.size(), pixels * 3);
    // A pixel three in from the top-right corner must be opaque white on paper. The transparent
    // run below checks that the same pixel has alpha 0.
    EXPECT_EQ(qAlpha(paper.pixel(paper.width() - 3, 3)), 255);
    EXPECT_EQ(paper.pixelColor(paper.width() - 3, 3), QColor(Qt::white));
    // 800 px on 280 mm, three times over: 85.71 px a centimetre.
    if (!QStandardPaths::findExecutable("identify").isEmpty()) {
        const auto density
            = runProgram("identify", { "-format", "%x %y", "-units", "PixelsPerCentimeter", dir.filePath("a.png") });
        // 800 px on 280 mm is 28.571 px a centimetre, and --scale 3 makes it 85.71.
        EXPECT_NEAR(density.out.section(' ', 0, 0).toDouble(), 85.71, 0.01) << density.out.toStdString();
        EXPECT_NEAR(density.out.section(' ', 1, 1).toDouble(), 85.71, 0.01) << density.out.toStdString();
    }
    // The upper-case extension must still produce a raster file that QImage reads at the unscaled
    // size.
    ASSERT_EQ(runRenderer(march1998Options + QStringList { "-o", dir.filePath("b.PNG"), "--transparent" }).status, 0);
    const QImage clear(dir.filePath("b.PNG"));
    EXPECT_EQ(clear.size(), pixels);
    EXPECT_EQ(qAlpha(clear.pixel(clear.width() - 3, 3)), 0);
    // Counts strongly red, nearly opaque pixels in the leftmost seventh of the picture. More than
    // ten are needed, so red text must survive the transparent background.
    int red = 0;
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < pixels.width() / 7; ++x)
            red += qRed(clear.pixel(x, y)) > 160 && qGreen(clear.pixel(x, y)) < 110 && qAlpha(clear.pixel(x, y)) > 200;
    EXPECT_GT(red, 10);
}

TEST(RenderFormats, SameSettingsGiveTheSameBytes)
{
    QTemporaryDir dir;
    // Each format is rendered twice into differently named files, and the second run's bytes must
    // equal the first's. Any timestamp or unordered output would break this.
    for (const char* extension : { "emf", "wmf", "svg", "pdf", "png" }) {
        QByteArray first;
        for (int run = 0; run < 2; ++run) {
            const QString path = dir.filePath(QString("run%1.%2").arg(run).arg(extension));
            ASSERT_EQ(runRenderer(march1998Options + QStringList { "-o", path }).status, 0) << extension;
            if (run == 0)
                first = fileContents(path);
            else
                EXPECT_EQ(fileContents(path), first) << extension;
        }
        // The size floor keeps two empty or truncated files from passing the equality check.
        EXPECT_GT(first.size(), 100) << extension;
    }
}

TEST(RenderBatches, OneFilePerMonthNamedByYearAndMonth)
{
    QTemporaryDir dir;
    // Two years of twelve months give 24 files. %Y and %m expand per month, with the month
    // zero-padded as in cal-2028-06.svg, and each file adds one "wrote" line to standard error.
    const auto r = runRenderer({ "--year", "2027-2028", "--month", "1-12", "-o", dir.filePath("cal-%Y-%m.svg") });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.count("wrote"), 24);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 24);
    // Each picture has its own month's number as its title.
    const QString june = fileText(dir.filePath("cal-2028-06.svg"));
    // The title is the bare month number at font-size 20, unpadded, unlike the file name's 06.
    EXPECT_TRUE(june.contains(QRegularExpression(R"(font-size="20"[^>]*>\s*6\s*</text>)")));
    // With --quiet, standard error must stay empty, and only the listed months 3, 6 and 9 are
    // written.
    const auto quiet = runRenderer({ "--month", "3,6,9", "--quiet", "-o", dir.filePath("q-%m.emf") });
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("q-06.emf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("q-05.emf")));
}

TEST(RenderBatches, SeveralMonthsIntoOnePdfGiveOnePageEach)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("year.pdf");
    const auto r = runRenderer({ "--year", "2027", "--month", "1-12", "-o", pdf });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A single PDF output with twelve months must give exactly twelve pages rather than one file
    // per month.
    EXPECT_TRUE(runProgram("pdfinfo", { pdf }).out.contains(QRegularExpression(R"(Pages:\s+12\n)")));
    // February 2027 has 28 days and March 31; pages come in month order.
    const QString february = runProgram("pdftotext", { "-f", "2", "-l", "2", pdf, "-" }).out;
    EXPECT_TRUE(february.contains("28"));
    EXPECT_FALSE(february.contains("29"));
    EXPECT_TRUE(runProgram("pdftotext", { "-f", "3", "-l", "3", pdf, "-" }).out.contains("31"));
}

TEST(RenderBatches, BadBatchesAndAFailureInTheMiddle)
{
    QTemporaryDir dir;
    // Several months into one name without %m is refused with status 2 before any file is created,
    // as the empty folder check shows.
    const auto unnamed = runRenderer({ "--month", "1-3", "-o", dir.filePath("same.emf") });
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_TRUE(unnamed.err.contains("several months need %m")) << unnamed.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);

    // 2027 has its folder, 2028 has none: the batch stops there.
    QDir(dir.path()).mkdir("2027");
    // %Y also works in a folder part of the path. January 2027 is written first, and 2028's
    // missing folder then fails the batch with status 1.
    const auto broken = runRenderer({ "--year", "2027-2028", "--month", "1", "-o", dir.filePath("%Y/cal-%m.emf") });
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains("ﾌｧｲﾙ " + dir.filePath("2028/cal-01.emf") + " を作成できません"))
        << broken.err.toStdString();
    const QByteArray first = fileContents(dir.filePath("2027/cal-01.emf"));
    // An EMF header carries the signature " EMF" at byte offset 40, so this confirms the 2027 file
    // is a complete metafile.
    EXPECT_EQ(first.mid(40, 4), QByteArray(" EMF"));
    // Counting hidden files too ensures that the failed month left no temporary file beside the
    // finished one.
    EXPECT_EQ(QDir(dir.filePath("2027")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
