// pluvane-render with fonts missing, through a fontconfig set-up of the
// test's own: text no installed font has is an error naming the package to
// install; a face that other fonts stand in for is a warning.

#include "RenderProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

const QString latinFonts = "/usr/share/fonts/truetype/dejavu";

// An environment whose fontconfig sees only the fonts of `folder`.
QProcessEnvironment onlyFontsIn(const QTemporaryDir& dir, const QString& folder)
{
    QFile config(dir.filePath("fonts.conf"));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QString("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                         "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                     .arg(folder, dir.filePath("cache"))
                     .toUtf8());
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("FONTCONFIG_FILE", config.fileName());
    return e;
}

// An environment whose fontconfig is the system's with one rule more, which
// names a family that is not installed before IPA's proportional gothic: it
// changes nothing drawn, but the renderer can no longer tell that only IPA's
// folders would do, so it reads every font.
QProcessEnvironment everyFontRead(const QTemporaryDir& dir)
{
    QFile config(dir.filePath("every-font.conf"));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                 "<fontconfig><include>/etc/fonts/fonts.conf</include>"
                 "<match><test name=\"family\"><string>IPAPGothic</string></test>"
                 "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>Pluvane Absent Face</string>"
                 "</edit></match></fontconfig>\n");
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("FONTCONFIG_FILE", config.fileName());
    return e;
}

} // namespace

TEST(RenderFonts, MissingFontsAreAnErrorOrAWarning)
{
    if (!QDir(latinFonts).exists())
        GTEST_SKIP() << latinFonts.toStdString() << " not found (fonts-dejavu-core)";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("empty"));
    struct Case {
        const char* what;
        QString fonts;
        QStringList options;
        int status;
        QString message;
    };
    const QString install = "; install fonts-ipafont-gothic";
    for (const Case& c : {
             Case { "no fonts at all", dir.filePath("empty"), {}, 1,
                 "ﾌｫﾝﾄ ＭＳ Ｐゴシック で描けない文字があります. (no installed font has 1 2 3 4 5 6 7 8 9 0 S U …"
                     + install + ")" },
             Case { "Japanese labels without Japanese fonts", latinFonts, { "--weekday-labels", "japanese" }, 1,
                 "ﾌｫﾝﾄ ＭＳ Ｐゴシック で描けない文字があります. (no installed font has 日 月 火 水 木 金 土" + install
                     + ")" },
             Case { "an era title without Japanese fonts", latinFonts, { "--title-text", "era" }, 1,
                 "ﾌｫﾝﾄ ＭＳ Ｐゴシック で描けない文字があります. (no installed font has 平 成 年 月" + install + ")" },
         }) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath("cal.png");
        const auto r = runProgram(
            renderProgram, march1998Options + c.options + QStringList { "-o", file }, onlyFontsIn(dir, c.fonts));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.toStdString(), ("pluvane-render: " + c.message + "\n").toStdString());
        EXPECT_FALSE(QFile::exists(file));
    }
    // English labels and the month alone: the Latin fonts draw them all, in
    // place of the Japanese gothic asked for.
    const QString file = dir.filePath("cal.png");
    const auto r
        = runProgram(renderProgram, march1998Options + QStringList { "-o", file }, onlyFontsIn(dir, latinFonts));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("pluvane-render: warning: font ＭＳ Ｐゴシック is not installed; drawn with "))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(install + "\n")) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

TEST(RenderFonts, TheInstalledFacesDrawEverythingWithoutAWord)
{
    // fontconfig's generic names ("Serif") are whatever font it picks.
    for (const QStringList& options :
        { QStringList {}, QStringList { "--weekday-labels", "japanese", "--title-text", "era", "--holidays", "japan" },
            QStringList { "--font", "Serif" } }) {
        QTemporaryDir dir;
        const auto r = runRenderer(march1998Options + options + QStringList { "-o", dir.filePath("cal.emf") });
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

TEST(RenderFonts, ReadingOnlyIpasFacesDrawsTheSameBytes)
{
    if (!QDir("/usr/share/fonts/opentype/ipafont-gothic").exists())
        GTEST_SKIP() << "IPA's faces are not installed (fonts-ipafont-gothic)";
    QTemporaryDir dir;
    const QString events = dir.filePath("events.csv");
    ASSERT_TRUE(writeFileContents(
        events, "2027-05-03,町内会の清掃活動と資源ごみの回収\n2027-05-03,PTA\n2027-05-03,通院\n2027-05-03,習い事\n"));
    for (const QStringList& options : {
             QStringList {},
             QStringList { "--bold", "--font-height", "20", "--weekday-labels", "japanese", "--title-text", "era" },
             QStringList { "--font", "ＭＳ 明朝", "--italic", "--holidays", "japan", "--cell-text",
                 "holiday,sekki,rokuyo,lunar,moon", "--events", events, "--event-lines", "2" },
             QStringList { "--page", "a5", "--font", "IPAMincho", "--cell-text", "rokuyo", "--events", events },
         }) {
        SCOPED_TRACE(options.join(' ').toStdString());
        for (const char* format : { "emf", "wmf", "svg", "pdf", "png" }) {
            SCOPED_TRACE(format);
            const QString ipaOnly = dir.filePath(QString("ipa.") + format);
            const QString every = dir.filePath(QString("every.") + format);
            const QStringList args = QStringList { "--year", "2027", "--month", "5" } + options;
            const auto a = runRenderer(args + QStringList { "-o", ipaOnly });
            const auto b = runProgram(renderProgram, args + QStringList { "-o", every }, everyFontRead(dir));
            ASSERT_EQ(a.status, 0) << a.err.toStdString();
            ASSERT_EQ(b.status, 0) << b.err.toStdString();
            EXPECT_EQ(QString(a.err).replace(ipaOnly, "FILE"), QString(b.err).replace(every, "FILE"));
            EXPECT_TRUE(fileContents(ipaOnly) == fileContents(every));
        }
    }
}

TEST(RenderFonts, WhereIpasFaceDrawsItsPackageIsNotAdvised)
{
    if (!QDir("/usr/share/fonts/opentype/ipafont-gothic").exists())
        GTEST_SKIP() << "IPA's faces are not installed (fonts-ipafont-gothic)";
    // IPA's faces have no Hangul; installing them again would not help.
    QTemporaryDir dir;
    const QString events = dir.filePath("events.csv");
    ASSERT_TRUE(writeFileContents(events, "2027-05-10,한국\n"));
    const auto r = runRenderer(
        { "--quiet", "--year", "2027", "--month", "5", "--events", events, "-o", dir.filePath("cal.emf") });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    if (!r.err.contains("lacks"))
        GTEST_SKIP() << "no other font here draws the Hangul: " << r.err.toStdString();
    EXPECT_EQ(r.err.toStdString(),
        "pluvane-render: warning: font ＭＳ Ｐゴシック (IPAPGothic) lacks 한 국; other installed fonts stand in\n");
}

TEST(RenderFonts, APdfInTwoFontsIsTheSameEveryTime)
{
    // IPA's faces have no Hangul: another font draws it, and the PDF lists
    // two fonts, in an order that once changed from run to run.
    QTemporaryDir dir;
    const QString events = dir.filePath("events.csv");
    ASSERT_TRUE(writeFileContents(events, "2027-05-10,한국어 모임\n"));
    QByteArray first;
    for (int run = 0; run < 8; ++run) {
        const QString pdf = dir.filePath(QString("cal%1.pdf").arg(run));
        const auto r = runRenderer({ "--year", "2027", "--month", "5", "--events", events, "-o", pdf });
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        if (!r.err.contains("lacks"))
            GTEST_SKIP() << "no other font here draws the Hangul: " << r.err.toStdString();
        if (run == 0)
            first = fileContents(pdf);
        else
            EXPECT_TRUE(fileContents(pdf) == first) << "run " << run;
    }
}
