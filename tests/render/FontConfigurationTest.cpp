// How fontconfig is set up for a batch: the fonts of the system's own
// configuration, or only IPA's faces and the user's fonts when that draws
// every text the same.

#include "picture/qt/FontConfiguration.h"

#include <QFile>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

using namespace pluvane;

namespace {

const std::string ipaGothic = "/usr/share/fonts/opentype/ipafont-gothic";
const std::string ipaMincho = "/usr/share/fonts/opentype/ipafont-mincho";
const std::u16string monthTexts = u"2027年5月 令和9年 日月火水木金土 SUN MON 0123456789 大安 立夏 旧3/26 満月 …+";

// The font files fontconfig lists now.
std::set<std::string> listedFonts(FcConfig* config = nullptr)
{
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, all, objects);
    std::set<std::string> files;
    for (int f = 0; fonts && f < fonts->nfont; ++f) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[f], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<const char*>(file));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    return files;
}

bool underIpa(const std::string& file)
{
    return file.starts_with(ipaGothic + "/") || file.starts_with(ipaMincho + "/");
}

// The system's configuration and then `extra`, as FONTCONFIG_FILE.
QString configWith(const QTemporaryDir& dir, const QString& extra)
{
    const QString name = dir.filePath("fonts.conf");
    QFile config(name);
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                  "<fontconfig><include>/etc/fonts/fonts.conf</include>"
        + extra + "</fontconfig>\n")
                     .toUtf8());
    return name;
}

class FontConfiguration : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(ipaGothic) || !std::filesystem::is_directory(ipaMincho))
            GTEST_SKIP() << "IPA's faces are not installed (fonts-ipafont-gothic, fonts-ipafont-mincho)";
        unsetenv("FONTCONFIG_FILE");
    }
    void TearDown() override { unsetenv("FONTCONFIG_FILE"); }
};

TEST_F(FontConfiguration, IpasFacesAloneWhenTheyDrawEveryText)
{
    for (const char16_t* face : { u"ＭＳ Ｐゴシック", u"MS Mincho", u"IPAPMincho", u"IPAGothic" }) {
        SCOPED_TRACE(QString::fromStdU16String(face).toStdString());
        ASSERT_EQ(setUpFontconfig({ { face, monthTexts } }), FontSet::JapaneseFaces);
        const std::set<std::string> fonts = listedFonts();
        EXPECT_GE(std::count_if(fonts.begin(), fonts.end(), underIpa), 4);
        // The system's other fonts are not read (the user's own would be).
        EXPECT_FALSE(std::any_of(fonts.begin(), fonts.end(),
            [](const std::string& f) { return f.starts_with("/usr/share/fonts/") && !underIpa(f); }));
    }
}

TEST_F(FontConfiguration, EveryFontOfTheSystemOtherwise)
{
    struct Case {
        const char* what;
        std::vector<FaceText> drawn;
    };
    for (const Case& c : {
             Case { "another face", { { u"DejaVu Sans", u"May 2027" } } },
             Case { "a face beside IPA's", { { u"ＭＳ Ｐゴシック", monthTexts }, { u"DejaVu Sans", u"May" } } },
             Case { "a character IPA's face lacks", { { u"ＭＳ Ｐゴシック", u"2027 한국" } } },
             Case { "IPA's face by a name of its own language", { { u"IPAゴシック", monthTexts } } },
             Case { "a face not installed", { { u"No Such Face", u"1" } } },
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(setUpFontconfig(c.drawn), FontSet::System);
        // The same fonts as fontconfig's own start lists.
        FcConfig* own = FcInitLoadConfigAndFonts();
        EXPECT_EQ(listedFonts(), listedFonts(own));
        FcConfigDestroy(own);
    }
}

TEST_F(FontConfiguration, EveryFontWhenTheConfigurationCouldDrawOtherwise)
{
    QTemporaryDir dir;
    const QString copies = dir.filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(copies));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ipaGothic + "/ipagp.ttf"), copies + "/ipagp.ttf"));
    struct Case {
        const char* what;
        QString extra;
    };
    for (const Case& c : {
             // A rule may name a family first that is not installed today.
             Case { "a rule putting a family first",
                 "<match><test name=\"family\"><string>IPAPGothic</string></test>"
                 "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>Pluvane Absent Face</string>"
                 "</edit></match>" },
             Case { "a copy of IPA's face of the user's own", "<dir>" + copies + "</dir>" },
         }) {
        SCOPED_TRACE(c.what);
        setenv("FONTCONFIG_FILE", configWith(dir, c.extra).toUtf8().constData(), 1);
        EXPECT_EQ(setUpFontconfig({ { u"ＭＳ Ｐゴシック", monthTexts } }), FontSet::System);
    }
    // Without IPA's folders in the configuration, they are not read at all.
    const QString name = dir.filePath("latin.conf");
    QFile latin(name);
    ASSERT_TRUE(latin.open(QIODevice::WriteOnly));
    latin.write(QString("<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>%1</cachedir></fontconfig>")
                    .arg(dir.filePath("cache"))
                    .toUtf8());
    latin.close();
    setenv("FONTCONFIG_FILE", name.toUtf8().constData(), 1);
    EXPECT_EQ(setUpFontconfig({ { u"ＭＳ Ｐゴシック", u"5" } }), FontSet::System);
    const std::set<std::string> fonts = listedFonts();
    EXPECT_FALSE(std::any_of(fonts.begin(), fonts.end(), underIpa));
}

} // namespace
