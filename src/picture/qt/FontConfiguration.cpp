#include "FontConfiguration.h"

#include "Fonts.h"
#include "picture/binary/Utf16.h"

#include <QString>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace pluvane {

namespace {

// Where Debian's fonts-ipafont-gothic and fonts-ipafont-mincho put IPA's faces.
constexpr const char* japaneseFaceFolders[]
    = { "/usr/share/fonts/opentype/ipafont-gothic", "/usr/share/fonts/opentype/ipafont-mincho" };

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigRelease>;

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

const FcChar8* fcText(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

std::vector<std::string> listOf(FcStrList* list)
{
    std::vector<std::string> out;
    if (!list)
        return out;
    while (FcChar8* s = FcStrListNext(list))
        out.emplace_back(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
    return out;
}

// The system's configuration as fontconfig's own start reads it, or none
// where that start would mend it: no configuration file, or one without a
// font or cache folder (fontconfig then adds its own).
Config systemConfiguration()
{
    if (std::getenv("FONTCONFIG_SYSROOT"))
        return nullptr;
    Config config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcTrue))
        return nullptr;
    if (listOf(FcConfigGetFontDirs(config.get())).empty() || listOf(FcConfigGetCacheDirs(config.get())).empty())
        return nullptr;
    return config;
}

bool isUnder(const std::string& folder, const std::string& parent)
{
    const auto [p, f] = std::mismatch(parent.begin(), parent.end(), folder.begin(), folder.end());
    return p == parent.end() && (f == folder.end() || *f == '/' || parent.ends_with('/'));
}

bool isInJapaneseFaceFolders(const std::string& file)
{
    return std::any_of(std::begin(japaneseFaceFolders), std::end(japaneseFaceFolders),
        [&](const char* ipa) { return isUnder(file, ipa); });
}

// Scans IPA's folders and the configuration's other folders that hold none
// of them (the user's, the local ones) instead of the folders they are in.
// False when the configuration does not scan IPA's folders at all.
bool keepOnlyJapaneseFaces(FcConfig* config)
{
    const std::vector<std::string> folders = listOf(FcConfigGetFontDirs(config));
    std::string snippet = "<fontconfig><reset-dirs/>";
    for (const char* ipa : japaneseFaceFolders) {
        if (!std::filesystem::is_directory(ipa)
            || std::none_of(folders.begin(), folders.end(), [&](const std::string& f) { return isUnder(ipa, f); }))
            return false;
        snippet += std::string("<dir>") + ipa + "</dir>";
    }
    for (const std::string& folder : folders) {
        const bool holdsIpa = std::any_of(std::begin(japaneseFaceFolders), std::end(japaneseFaceFolders),
            [&](const char* ipa) { return isUnder(ipa, folder); });
        if (!holdsIpa && folder.find_first_of("<>&\"'") == std::string::npos)
            snippet += "<dir>" + folder + "</dir>";
    }
    snippet += "</fontconfig>";
    return FcConfigParseAndLoadFromMemory(config, fcText(snippet), FcTrue);
}

// The family fontconfig serves a face with: a Windows Japanese face is IPA's
// face of its kind, as registerFontSubstitutes and our fontconfig rule have
// it; any other face is itself.
std::string servingFamily(const std::string& face)
{
    for (const JapaneseFace& windows : japaneseFaces())
        if (face == windows.japanese || face == windows.ascii)
            return japaneseSubstitutes(windows.kind).front().toStdString();
    return face;
}

bool isJapaneseFace(const std::string& family)
{
    for (const JapaneseFaceKind kind : { JapaneseFaceKind::ProportionalGothic, JapaneseFaceKind::Gothic,
             JapaneseFaceKind::ProportionalMincho, JapaneseFaceKind::Mincho })
        if (family == japaneseSubstitutes(kind).front().toStdString())
            return true;
    return false;
}

// Whether `config` draws the text of `face` with `family` alone: after every
// rule the family comes first (after the face's own name), and its fonts are
// IPA's own (not a copy of the user's, which the system's order might have
// preferred) and hold every character of the text.
bool drawsAlone(FcConfig* config, const std::string& face, const std::string& family, const std::u16string& text)
{
    Pattern asked(FcPatternCreate());
    FcPatternAddString(asked.get(), FC_FAMILY, fcText(face));
    FcConfigSubstitute(config, asked.get(), FcMatchPattern);
    FcChar8* name = nullptr;
    int first = 0;
    while (FcPatternGetString(asked.get(), FC_FAMILY, first, &name) == FcResultMatch && face != family
        && face == reinterpret_cast<const char*>(name))
        ++first;
    if (FcPatternGetString(asked.get(), FC_FAMILY, first, &name) != FcResultMatch
        || family != reinterpret_cast<const char*>(name))
        return false;

    Pattern exact(FcPatternCreate());
    FcPatternAddString(exact.get(), FC_FAMILY, fcText(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
    FcFontSet* fonts = FcFontList(config, exact.get(), objects);
    FcObjectSetDestroy(objects);
    bool holdsAll = fonts && fonts->nfont > 0;
    for (int f = 0; holdsAll && f < fonts->nfont; ++f) {
        FcChar8* file = nullptr;
        FcCharSet* characters = nullptr;
        holdsAll = FcPatternGetString(fonts->fonts[f], FC_FILE, 0, &file) == FcResultMatch
            && isInJapaneseFaceFolders(reinterpret_cast<const char*>(file))
            && FcPatternGetCharSet(fonts->fonts[f], FC_CHARSET, 0, &characters) == FcResultMatch;
        for (const Utf16Character& c : utf16Characters(text))
            if (holdsAll && !FcCharSetHasChar(characters, c.code))
                holdsAll = false;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return holdsAll;
}

bool japaneseFacesServe(FcConfig* config, const std::vector<FaceText>& drawn)
{
    return std::all_of(drawn.begin(), drawn.end(), [&](const FaceText& t) {
        const std::string face = utf8(t.face);
        return drawsAlone(config, face, servingFamily(face), t.text);
    });
}

void makeCurrent(Config config)
{
    FcConfigBuildFonts(config.get());
    FcConfigSetCurrent(config.get()); // takes its own reference
}

} // namespace

FontSet setUpFontconfig(const std::vector<FaceText>& drawn)
{
    const bool onlyJapaneseFaces = !drawn.empty() && std::all_of(drawn.begin(), drawn.end(), [](const FaceText& t) {
        return isJapaneseFace(servingFamily(utf8(t.face)));
    });
    if (onlyJapaneseFaces) {
        Config narrow = systemConfiguration();
        if (!narrow)
            return FontSet::FontconfigsOwn;
        if (keepOnlyJapaneseFaces(narrow.get())) {
            FcConfigBuildFonts(narrow.get());
            if (japaneseFacesServe(narrow.get(), drawn)) {
                makeCurrent(std::move(narrow));
                return FontSet::JapaneseFaces;
            }
        }
    }
    Config system = systemConfiguration();
    if (!system)
        return FontSet::FontconfigsOwn;
    makeCurrent(std::move(system));
    return FontSet::System;
}

} // namespace pluvane
