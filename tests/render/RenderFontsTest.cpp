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
