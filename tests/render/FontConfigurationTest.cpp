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

template <typename Case> class WithIpasFaces : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(ipaGothic) || !std::filesystem::is_directory(ipaMincho))
            GTEST_SKIP() << "IPA's faces are not installed (fonts-ipafont-gothic, fonts-ipafont-mincho)";
        unsetenv("FONTCONFIG_FILE");
    }
    // fontconfig keeps a configuration made current in a way a leak checker
    // cannot follow; Qt's font database lets it go at its end, and so does
    // each test here.
    void TearDown() override { FcFini(); }
};

class IpasFacesAlone : public WithIpasFaces<const char16_t*> {};

TEST_P(IpasFacesAlone, WhenTheyDrawEveryText)
{
    ASSERT_EQ(setUpFontconfig({ { GetParam(), monthTexts } }), FontSet::JapaneseFaces);
    const std::set<std::string> fonts = listedFonts();
    EXPECT_GE(std::count_if(fonts.begin(), fonts.end(), underIpa), 4);
    // The system's other fonts are not read (the user's own would be).
    EXPECT_FALSE(std::any_of(fonts.begin(), fonts.end(),
        [](const std::string& f) { return f.starts_with("/usr/share/fonts/") && !underIpa(f); }));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, IpasFacesAlone, ::testing::Values(u"ＭＳ Ｐゴシック", u"MS Mincho", u"IPAPMincho", u"IPAGothic"));

struct Drawn {
    const char* what;
    std::vector<FaceText> drawn;
};

void PrintTo(const Drawn& d, std::ostream* os)
{
    *os << d.what;
}

class EveryFont : public WithIpasFaces<Drawn> {};

TEST_P(EveryFont, OfTheSystemOtherwise)
{
    ASSERT_EQ(setUpFontconfig(GetParam().drawn), FontSet::System);
    // The same fonts as fontconfig's own start lists.
    FcConfig* own = FcInitLoadConfigAndFonts();
    EXPECT_EQ(listedFonts(), listedFonts(own));
    FcConfigDestroy(own);
}

INSTANTIATE_TEST_SUITE_P(Texts, EveryFont,
    ::testing::Values(Drawn { "another face", { { u"DejaVu Sans", u"May 2027" } } },
        Drawn { "a face beside IPA's", { { u"ＭＳ Ｐゴシック", monthTexts }, { u"DejaVu Sans", u"May" } } },
        Drawn { "a character IPA's face lacks", { { u"ＭＳ Ｐゴシック", u"2027 한국" } } },
        Drawn { "IPA's face by a name of its own language", { { u"IPAゴシック", monthTexts } } },
        Drawn { "a face not installed", { { u"No Such Face", u"1" } } }));

struct Configuration {
    const char* what;
    QString extra; // after the system's configuration; COPIES is a folder holding a copy of IPA's face
    bool ipaRead;
};

void PrintTo(const Configuration& c, std::ostream* os)
{
    *os << c.what;
}

class EveryFontWhen : public WithIpasFaces<Configuration> {};

TEST_P(EveryFontWhen, TheConfigurationCouldDrawOtherwise)
{
    QTemporaryDir dir;
    const QString copies = dir.filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(copies));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ipaGothic + "/ipagp.ttf"), copies + "/ipagp.ttf"));
    QString extra = GetParam().extra;
    extra.replace("COPIES", copies).replace("CACHE", dir.filePath("cache"));
    const QString config = extra.startsWith("<fontconfig>") ? dir.filePath("own.conf") : configWith(dir, extra);
    if (extra.startsWith("<fontconfig>")) {
        QFile own(config);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write(extra.toUtf8());
    }
    setenv("FONTCONFIG_FILE", config.toUtf8().constData(), 1);
    EXPECT_EQ(setUpFontconfig({ { u"ＭＳ Ｐゴシック", monthTexts } }), FontSet::System);
    const std::set<std::string> fonts = listedFonts();
    EXPECT_EQ(std::any_of(fonts.begin(), fonts.end(), underIpa), GetParam().ipaRead);
    unsetenv("FONTCONFIG_FILE");
}

INSTANTIATE_TEST_SUITE_P(Configurations, EveryFontWhen,
    ::testing::Values(
        // A rule may name a family first that is not installed today.
        Configuration { "a rule putting a family first",
            "<match><test name=\"family\"><string>IPAPGothic</string></test>"
            "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>Pluvane Absent Face</string>"
            "</edit></match>",
            true },
        Configuration { "a copy of IPA's face of the user's own", "<dir>COPIES</dir>", true },
        // Without IPA's folders in the configuration, they are not read at all.
        Configuration { "a configuration without IPA's folders",
            "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>CACHE</cachedir></fontconfig>", false }));

} // namespace
