#include "FontConfiguration.h"

#include "Fonts.h"
#include "picture/binary/Utf16.h"

#include <QString>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

bool plainXmlText(const std::string& text)
{
    return text.find_first_of("<>&\"'") == std::string::npos;
}

// The font folders `config` would scan with only IPA's faces of the system's
// own: IPA's folders and the configuration's folders that hold neither (the
// user's, the local ones), as <dir> elements. None when the configuration
// does not scan IPA's folders at all.
std::optional<std::string> japaneseFaceFolderElements(FcConfig* config)
{
    const std::vector<std::string> folders = listOf(FcConfigGetFontDirs(config));
    std::string elements;
    for (const char* ipa : japaneseFaceFolders) {
        if (!std::filesystem::is_directory(ipa)
            || std::none_of(folders.begin(), folders.end(), [&](const std::string& f) { return isUnder(ipa, f); }))
            return std::nullopt;
        elements += std::string("<dir>") + ipa + "</dir>";
    }
    for (const std::string& folder : folders) {
        if (!plainXmlText(folder))
            return std::nullopt;
        const bool holdsIpa = std::any_of(std::begin(japaneseFaceFolders), std::end(japaneseFaceFolders),
            [&](const char* ipa) { return isUnder(ipa, folder); });
        if (!holdsIpa)
            elements += "<dir>" + folder + "</dir>";
    }
    return elements;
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

// Whether no rule of `config` puts another family before `family` when
// `face` is asked for (after the face's own name).
bool comesFirst(FcConfig* config, const std::string& face, const std::string& family)
{
    Pattern asked(FcPatternCreate());
    FcPatternAddString(asked.get(), FC_FAMILY, fcText(face));
    FcConfigSubstitute(config, asked.get(), FcMatchPattern);
    FcChar8* name = nullptr;
    int first = 0;
    while (FcPatternGetString(asked.get(), FC_FAMILY, first, &name) == FcResultMatch && face != family
        && face == reinterpret_cast<const char*>(name))
        ++first;
    return FcPatternGetString(asked.get(), FC_FAMILY, first, &name) == FcResultMatch
        && family == reinterpret_cast<const char*>(name);
}

// Whether the fonts `fonts` lists of `family` are IPA's own (not a copy of
// the user's, which the system's order might have preferred) and hold every
// character of `text`.
bool holdsAll(FcConfig* fonts, const std::string& family, const std::u16string& text)
{
    Pattern exact(FcPatternCreate());
    FcPatternAddString(exact.get(), FC_FAMILY, fcText(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
    FcFontSet* listed = FcFontList(fonts, exact.get(), objects);
    FcObjectSetDestroy(objects);
    bool all = listed && listed->nfont > 0;
    for (int f = 0; all && f < listed->nfont; ++f) {
        FcChar8* file = nullptr;
        FcCharSet* characters = nullptr;
        all = FcPatternGetString(listed->fonts[f], FC_FILE, 0, &file) == FcResultMatch
            && isInJapaneseFaceFolders(reinterpret_cast<const char*>(file))
            && FcPatternGetCharSet(listed->fonts[f], FC_CHARSET, 0, &characters) == FcResultMatch;
        for (const Utf16Character& c : utf16Characters(text))
            if (all && !FcCharSetHasChar(characters, c.code))
                all = false;
    }
    if (listed)
        FcFontSetDestroy(listed);
    return all;
}

// Whether `system`, reading only `folders`, draws every text as it does
// reading every folder: each face is served by IPA's face alone. The fonts
// are looked at in a configuration of those folders and the system's caches
// only, so that the system's own is read once whatever the answer.
bool japaneseFacesServe(FcConfig* system, const std::string& folders, const std::vector<FaceText>& drawn)
{
    std::vector<std::pair<std::string, std::string>> faces;
    for (const FaceText& t : drawn) {
        const std::string face = utf8(t.face);
        const std::string family = servingFamily(face);
        if (!isJapaneseFace(family) || !comesFirst(system, face, family))
            return false;
        faces.emplace_back(face, family);
    }
    std::string probe = "<fontconfig>" + folders;
    for (const std::string& cache : listOf(FcConfigGetCacheDirs(system))) {
        if (!plainXmlText(cache))
            return false;
        probe += "<cachedir>" + cache + "</cachedir>";
    }
    probe += "</fontconfig>";
    Config fonts(FcConfigCreate());
    if (!fonts || !FcConfigParseAndLoadFromMemory(fonts.get(), fcText(probe), FcTrue)
        || !FcConfigBuildFonts(fonts.get()))
        return false;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!holdsAll(fonts.get(), faces[i].second, drawn[i].text))
            return false;
    return true;
}

} // namespace

SystemFontConfiguration SystemFontConfiguration::read()
{
    if (std::getenv("FONTCONFIG_SYSROOT"))
        return SystemFontConfiguration(nullptr);
    Config config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcTrue))
        return SystemFontConfiguration(nullptr);
    if (listOf(FcConfigGetFontDirs(config.get())).empty() || listOf(FcConfigGetCacheDirs(config.get())).empty())
        return SystemFontConfiguration(nullptr);
    return SystemFontConfiguration(config.release());
}

SystemFontConfiguration::SystemFontConfiguration(SystemFontConfiguration&& other) noexcept
    : m_config(std::exchange(other.m_config, nullptr))
{
}

SystemFontConfiguration& SystemFontConfiguration::operator=(SystemFontConfiguration&& other) noexcept
{
    std::swap(m_config, other.m_config);
    return *this;
}

SystemFontConfiguration::~SystemFontConfiguration()
{
    if (m_config)
        FcConfigDestroy(m_config);
}

FontSet setUpFontconfig(SystemFontConfiguration system, const std::vector<FaceText>& drawn)
{
    FcConfig* config = system.get();
    if (!config)
        return FontSet::FontconfigsOwn;
    FontSet set = FontSet::System;
    if (!drawn.empty()) {
        const std::optional<std::string> folders = japaneseFaceFolderElements(config);
        if (folders && japaneseFacesServe(config, *folders, drawn)
            && FcConfigParseAndLoadFromMemory(
                config, fcText("<fontconfig><reset-dirs/>" + *folders + "</fontconfig>"), FcTrue))
            set = FontSet::JapaneseFaces;
    }
    FcConfigBuildFonts(config);
    FcConfigSetCurrent(config); // takes its own reference
    return set;
}

} // namespace pluvane
