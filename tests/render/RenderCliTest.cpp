// pluvane-render as a user runs it, and its files as other programs read them.

#include "RenderProgram.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

TEST(RenderCli, InfoPrintsTheGeometryFrameAndReadouts)
{
    // March 1998 on the reference screen is the layout the other files measure: day 1 falls on
    // Sunday, so firstcol is 0, and the grid starts at y = 35.
    const auto r = runRenderer(QStringList { "--year", "1998", "--month", "3", "--info" } + referenceScreenOption);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const auto info = keyValues(r.out);
    // Only the presence of each key is checked here; the lines below pin the values that do not
    // depend on the font's advances.
    for (const char* key : { "fontheight", "weekfontheight", "weekband", "gridtop", "firstcol", "daycount",
             "cellheight", "cellwidth", "picwidth", "picheight", "frame_w", "frame_h", "readout_x", "readout_y" })
        EXPECT_TRUE(info.contains(key)) << key;
    EXPECT_EQ(info["fontheight"], "12");
    EXPECT_EQ(info["gridtop"], "35");
    EXPECT_EQ(info["firstcol"], "0");
    EXPECT_EQ(info["daycount"], "31");
    EXPECT_EQ(info["picheight"], "167");
    EXPECT_EQ(info["frame_h"], "5845");
    const int picwidth = info["picwidth"].toInt();
    // The picture is exactly seven cells wide, with no margin, whatever cell width the font gives.
    EXPECT_EQ(info["cellwidth"].toInt() * 7, picwidth);
    // Since 28000 / 800 is 35, the frame is 35 units per pixel: a picwidth of 182 gives 6370, just
    // as picheight 167 gives the 5845 expected of frame_h.
    EXPECT_EQ(info["frame_w"].toInt(), (picwidth * 28000 + 400) / 800);
    EXPECT_EQ(info["readout_x"], "MAX X=" + info["picwidth"]);
    EXPECT_EQ(info["readout_y"], "MAX Y=167");
}

// An EMF reader outside this project has to find every string of the month in our file, with its
// colour.
TEST(RenderCli, WrittenFileConvertsWithAnIndependentReader)
{
    const QString converter = QStandardPaths::findExecutable("emf2svg-conv");
    if (converter.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is missing; scripts/setup.sh --test installs it";
    QTemporaryDir dir;
    const QString emf = dir.filePath("march.emf");
    const QString svg = dir.filePath("march.svg");
    const auto r = runRenderer(QStringList { "--year", "1998", "--month", "3", "-o", emf } + referenceScreenOption);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Without --quiet the renderer names the file it wrote on stderr.
    EXPECT_TRUE(r.err.contains("march.emf"));
    const auto c = runProgram(converter, { "-i", emf, "-o", svg });
    ASSERT_EQ(c.status, 0) << c.err.toStdString();
    const QString doc = fileText(svg);

    EXPECT_EQ(doc.count("<path"), 16);
    // Each text element yields its fill colour, x, y and CDATA content, and the pattern expects
    // fill before x and x before y within the element.
    const QRegularExpression textRe(
        R"re(<text [^>]*fill="(#[0-9A-Fa-f]{6})"[^>]*x="([-0-9.]+)" y="([-0-9.]+)"[^>]*><!\[CDATA\[([^\]]*)\]\]></text>)re");
    QStringList strings;
    QMap<QString, QString> colourOf;
    for (auto m = textRe.globalMatch(doc); m.hasNext();) {
        const auto match = m.next();
        strings << match.captured(4);
        // Only the first colour seen for a string is kept, because "3" occurs twice: as day 3 and
        // as the month title at index 31.
        if (!colourOf.contains(match.captured(4)))
            colourOf[match.captured(4)] = match.captured(1).toUpper();
    }
    // That makes 39 strings: 31 day numbers, the month title and seven weekday labels, in that
    // order in the file.
    ASSERT_EQ(strings.size(), 39) << doc.left(2000).toStdString();
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(strings[day - 1], QString::number(day));
    EXPECT_EQ(strings[31], "3");
    EXPECT_EQ(strings.mid(32), (QStringList { "SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT" }));
    // These are the Sundays of March 1998 and their label, all drawn in pure red.
    for (const char* red : { "1", "8", "15", "22", "29", "SUN" })
        EXPECT_EQ(colourOf[red], "#FF0000") << red;
    for (const char* black : { "2", "31", "MON", "SAT" })
        EXPECT_EQ(colourOf[black], "#000000") << black;
    EXPECT_TRUE(doc.contains("ＭＳ Ｐゴシック"));
}

// One refused command line, with the exit status and a part of the message it must produce.
struct BadInput {
    QStringList args;
    int status;
    QString message; // a part of the one line on stderr
};

// Lets gtest show a failing case as its command line and not as raw bytes.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.args.join(' ').toStdString();
}

class RenderCliErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(RenderCliErrors, OneClearLineAndNothingAtTheTarget)
{
    const BadInput c = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath("out.emf");
    QStringList args = c.args;
    // The placeholders become real paths only here, since the temporary folder exists only while
    // the case runs.
    args.replaceInStrings("TARGET", target);
    args.replaceInStrings("DIR", dir.path());
    const auto r = runRenderer(args);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    // Only lines carrying the program's prefix count, so other output on stderr does not break the
    // one-line rule.
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts).filter("pluvane-render:");
    ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(lines[0].contains(c.message)) << lines[0].toStdString();
    EXPECT_FALSE(QFile::exists(target));
    // The folder must stay empty, and one entry is allowed only when an argument is exactly
    // DIR/sub.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(),
        args.contains(dir.path() + "/sub") ? 1 : 0);
}

// Each bad line and its message is in RenderOptionsTest; these few follow a
// usage error and a failed write through to the exit status and stderr.
INSTANTIATE_TEST_SUITE_P(Inputs, RenderCliErrors,
    ::testing::Values(BadInput { { "--colour", "red", "-o", "TARGET" }, 2, "unknown option '--colour' (see --help)" },
        BadInput { { "--year", "1998", "--line-color", "notacolour", "-o", "TARGET" }, 2,
            "--line-color needs #RRGGBB or a colour name, not 'notacolour'" },
        BadInput { {}, 2, "nothing to do: give -o FILE or --info (see --help)" },
        BadInput { { "-o", "DIR/missing/out.emf" }, 1, "ﾌｧｲﾙ" },
        BadInput { { "-o", "DIR/." }, 1, "を作成できません" }));

TEST(RenderCli, HelpListsTheOptions)
{
    const auto r = runRenderer({ "--help" });
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Usage: pluvane-render [options] (-o FILE | --info)\n"
                                 "Draws one calendar month as a vector picture, without a display.\n"))
        << r.out.toStdString();
    // Each option must begin a help line after two spaces and be followed by a space, so a mere
    // mention in prose does not count.
    for (const char* option : { "--year <N|A-B>", "--month <N|A-B|A,B,...>", "--font <FAMILY>", "--font-height <PX>",
             "--bold", "--italic", "--underline", "--strikeout", "--cell-width <N>", "--cell-height <N>",
             "--title-size <N>", "--title-pos <POS>", "--pattern <N>", "--day-color <C>", "--title-color <C>",
             "--weekday-color <C>", "--line-color <C>", "--screen <WxH:WMMxHMM>", "-o <FILE>", "--scale <N>",
             "--transparent", "--info", "--quiet", "-h, --help" })
        EXPECT_TRUE(r.out.contains(QString("\n  ") + option + ' ')) << option;
    // The short form -h must print the same text byte for byte.
    EXPECT_EQ(runRenderer({ "-h" }).out, r.out);
}

TEST(RenderCli, ReplacesAnExistingFileWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("cal.emf");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old file is far larger than any rendered EMF, so a shorter result shows it was
        // replaced and not overwritten in place.
        f.write(QByteArray(100000, 'x'));
    }
    const auto r = runRenderer(QStringList { "--quiet", "-o", target } + referenceScreenOption);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_LT(bytes.size(), 100000);
    // An EMF header holds the signature " EMF" at byte offset 40.
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
}

// In the POSIX locale of a container or a service, Japanese file names are
// written as UTF-8 and the messages that name them stay readable.
TEST(RenderCli, InThePosixLocaleJapaneseNamesAndMessagesStayUtf8)
{
    // With every LC_ variable, LANG and LANGUAGE removed, the child runs in the POSIX locale.
    QProcessEnvironment posix = QProcessEnvironment::systemEnvironment();
    for (const QString& name : posix.keys())
        if (name.startsWith("LC_") || name == "LANG" || name == "LANGUAGE")
            posix.remove(name);
    QTemporaryDir dir;
    const auto written = runProgram(renderProgram, { "--quiet", "-o", dir.filePath("令和9年5月.png") }, posix);
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    // The name on disk must match the UTF-8 name given, with no other file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "令和9年5月.png" });

    // The folder 無い does not exist, so the file cannot be created, and the message must still show
    // the Japanese path intact.
    const auto refused = runProgram(renderProgram, { "-o", dir.filePath("無い/カレンダー.emf") }, posix);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("無い/カレンダー.emf") && refused.err.contains("を作成できません"))
        << refused.err.toStdString();
}
