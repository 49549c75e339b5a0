// measurer_agreement: can text be measured without a QGuiApplication? For a
// table of faces x character heights x bold x italic x texts it prints every
// case where QtTextMeasurer's width differs from the width worked out with
// fontconfig, FreeType and HarfBuzz alone, reproducing what Qt does in the
// offscreen platform (the face fontconfig matches, the pixel size from the
// character height, full hinting up to 64 pixels and none above, Qt's own
// synthetic bold and oblique, kerning off, each glyph's advance rounded,
// Qt's fallback for characters the face lacks). Then a summary per face and
// overall: cases, exact agreements, largest difference. A second column sums
// FreeType's advances without shaping, to show whether shaping matters; a
// second summary compares the line height and ascent the measurer gives.
// Not a test: nothing passes or fails.
//
//   measurer_agreement [--every-family] [--face NAME]... [--text T]... [--rows N] [--unhinted]
//                      [--verbose]
//
// Without options it measures the IPA faces, the Windows names that stand for
// them, DejaVu Sans and Noto Sans CJK JP; --every-family adds every family
// fontconfig lists, as the font dialog offers them all. --rows caps the
// disagreements printed per face (default 12; 0 prints them all).
// --unhinted measures the Qt-free side with unhinted advances at every size,
// to show what leaving hinting out would cost. --text measures only the
// texts given; --verbose prints the agreements too.

#include "layout/FontSpec.h"
#include "picture/qt/Fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace pluvane;

namespace {

// ---------------------------------------------------------------------------
// The table.

std::vector<std::string> defaultFaces()
{
    return { "IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho", "IPA Pゴシック", "ＭＳ Ｐゴシック", "MS PGothic",
        "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ 明朝", "メイリオ", "游ゴシック", "BIZ UDPゴシック", "ＨＧ丸ｺﾞｼｯｸM-PRO",
        "DejaVu Sans", "Noto Sans CJK JP" };
}

// Every character height the tool draws text at: the titles (20..100), the
// numbers and labels of the font dialog's heights (1..1000, two thirds of
// them for labels and cell texts), all up to 100 and a few beyond.
std::vector<int> heights()
{
    std::vector<int> out;
    for (int h = 1; h <= 100; ++h)
        out.push_back(h);
    for (int h : { 110, 128, 150, 200, 256, 300, 500, 1000 })
        out.push_back(h);
    return out;
}

std::vector<std::string> texts()
{
    std::vector<std::string> out;
    for (int d = 1; d <= 31; ++d)
        out.push_back(std::to_string(d));
    for (const char* t : { "33", "SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT", "日", "月", "火", "水", "木", "金",
             "土", "2027年3月", "令和9年3月", "令和元年5月", "2027年", "March 2027", "大安", "赤口", "先勝", "友引",
             "先負", "仏滅", "新月", "上弦", "満月", "下弦", "立春", "春分", "啓蟄", "芒種", "節分", "八十八夜",
             "土用入り", "春分・彼岸入り", "旧3/5", "旧閏6/15", "旧12/30", "元日", "国民の休日", "海の日 振替休日",
             "+3", "会議…", "Team会議 10:00（本社）", "ミーティング@渋谷 3F", "Release v2.1 — 最終確認!", "ﾃｽﾄ ｶﾀｶﾅ",
             "①②③ ㈱", "한국어 회의", "𠮷野家で食事", "打ち合わせ 😀" })
        out.push_back(t);
    return out;
}

struct Style {
    bool bold;
    bool italic;
};

// A text padded with spaces to a width in columns, East Asian characters
// counting two, so the table's columns line up in a terminal.
std::string padded(const std::string& utf8, int columns)
{
    int width = 0;
    for (char32_t c : QString::fromStdString(utf8).toStdU32String())
        width += c >= 0x1100 && !(c >= 0xFF61 && c <= 0xFF9F) ? 2 : 1;
    return utf8 + std::string(static_cast<std::size_t>(std::max(columns - width, 1)), ' ');
}

std::string styleName(Style s)
{
    return s.bold ? (s.italic ? "bold italic" : "bold") : (s.italic ? "italic" : "regular");
}

// ---------------------------------------------------------------------------
// fontconfig: which file a family, weight and slant are drawn with.

struct FaceFile {
    std::string file;
    int index = 0;
    std::string family;      // the family's first name, as Qt lists it
    bool fixedPitch = false; // fontconfig's monospace, as Qt reads it

    bool operator<(const FaceFile& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
    bool operator==(const FaceFile& o) const { return file == o.file && index == o.index; }
};

std::string patternString(FcPattern* p, const char* object)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(p, object, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value) : "";
}

std::optional<FaceFile> matchFaceUncached(const std::string& family, bool bold, bool italic, int px)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, px);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    FaceFile face { patternString(match, FC_FILE), 0, patternString(match, FC_FAMILY) };
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    int spacing = FC_PROPORTIONAL;
    face.fixedPitch = FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_MONO;
    FcPatternDestroy(match);
    return face;
}

std::optional<FaceFile> matchFace(const std::string& family, bool bold, bool italic, int px)
{
    static std::map<std::tuple<std::string, bool, bool, int>, std::optional<FaceFile>> known;
    const auto key = std::make_tuple(family, bold, italic, px);
    if (const auto k = known.find(key); k != known.end())
        return k->second;
    return known[key] = matchFaceUncached(family, bold, italic, px);
}

// Whether the family has a face of its own at least semi-bold, as the
// project's drawnFont asks before drawing bold.
bool familyHasBold(const std::string& family)
{
    static std::map<std::string, bool> known;
    if (const auto k = known.find(family); k != known.end())
        return k->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_WEIGHT, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool bold = false;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        int weight = 0;
        if (FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch
            && weight >= FC_WEIGHT_DEMIBOLD)
            bold = true;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return known[family] = bold;
}

// What fontconfig says about drawing this file at this size: Qt reads the
// autohinter and antialiasing settings from the same match.
struct RenderSettings {
    bool autohint = false;
    bool antialias = true;
};

RenderSettings renderSettings(const std::string& family, const FaceFile& face, int px)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face.file.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, face.index);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, px);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    RenderSettings s;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcBool b;
        if (FcPatternGetBool(match, FC_AUTOHINT, 0, &b) == FcResultMatch)
            s.autohint = b;
        if (FcPatternGetBool(match, FC_ANTIALIAS, 0, &b) == FcResultMatch)
            s.antialias = b;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return s;
}

std::string defaultLanguage()
{
    FcPattern* dummy = FcPatternCreate();
    FcDefaultSubstitute(dummy);
    std::string lang = patternString(dummy, FC_LANG);
    FcPatternDestroy(dummy);
    return lang;
}

// The language Qt gives fontconfig for a script when it asks for fallbacks;
// scripts of many languages (Han, Common) take the system's.
std::string languageOf(hb_script_t script)
{
    switch (script) {
    case HB_SCRIPT_LATIN:
        return "en";
    case HB_SCRIPT_GREEK:
        return "el";
    case HB_SCRIPT_CYRILLIC:
        return "ru";
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
        return "ja";
    case HB_SCRIPT_HANGUL:
        return "ko";
    default:
        return "";
    }
}

// Fallback families in fontconfig's order for a family, slant and language,
// each once, without the family itself. Qt asks for the fallbacks of a fixed
// pitch face with "monospace" as a weak family, as for a typewriter style.
const std::vector<std::string>& fallbackFamilies(
    const std::string& family, bool italic, const std::string& language, bool fixedPitch)
{
    static std::map<std::tuple<std::string, bool, std::string, bool>, std::vector<std::string>> known;
    const auto key = std::make_tuple(family, italic, language, fixedPitch);
    if (const auto k = known.find(key); k != known.end())
        return k->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    const std::string lang = language.empty() ? defaultLanguage() : language;
    if (!lang.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    if (fixedPitch) {
        FcValue monospace;
        monospace.type = FcTypeString;
        monospace.u.s = reinterpret_cast<const FcChar8*>("monospace");
        FcPatternAddWeak(pattern, FC_FAMILY, monospace, FcTrue);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::vector<std::string> families;
    std::set<std::string> seen { QString::fromStdString(family).toCaseFolded().toStdString() };
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        const std::string name = patternString(sorted->fonts[i], FC_FAMILY);
        if (!name.empty() && seen.insert(QString::fromStdString(name).toCaseFolded().toStdString()).second)
            families.push_back(name);
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return known[key] = families;
}

// ---------------------------------------------------------------------------
// FreeType and HarfBuzz, set up as Qt's font engine sets them up.

bool unhintedEverywhere = false; // --unhinted

#define ROUND26_6(x) (((x) + 32) & -64)

FT_Library library()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        // Qt turns CFF stem darkening on.
        FT_Bool noDarkening = false;
        FT_Property_Set(l, "cff", "no-stem-darkening", &noDarkening);
        return l;
    }();
    return lib;
}

// One face file at one pixel size, with the load flags, synthetic bold and
// oblique Qt would use for it, and a HarfBuzz font whose advances are these.
struct SizedFace {
    FT_Face face = nullptr;
    FT_CharMap symbolMap = nullptr;
    bool symbol = false;
    FT_Int32 loadFlags = 0;
    bool embolden = false;
    bool obliquen = false;
    hb_font_t* font = nullptr;
    std::map<unsigned, hb_position_t> advances;

    ~SizedFace()
    {
        if (font)
            hb_font_destroy(font);
        if (face)
            FT_Done_Face(face);
    }

    unsigned glyphIndex(hb_codepoint_t u) const
    {
        unsigned glyph = FT_Get_Char_Index(face, u);
        if (!glyph && (u == 0xA0 || u == 0x09))
            glyph = FT_Get_Char_Index(face, 0x20);
        if (!glyph && symbolMap) {
            FT_CharMap unicode = face->charmap;
            FT_Set_Charmap(face, symbolMap);
            glyph = FT_Get_Char_Index(face, u);
            FT_Set_Charmap(face, unicode);
            if (!glyph && symbol && u < 0x100)
                glyph = FT_Get_Char_Index(face, u + 0xF000);
        }
        return glyph;
    }

    // Qt's hinted advance: the slot's advance after its synthetic bold,
    // rounded to whole pixels (26.6).
    hb_position_t advance(unsigned glyph)
    {
        if (const auto a = advances.find(glyph); a != advances.end())
            return a->second;
        FT_Int32 flags = loadFlags;
        FT_Error err = FT_Load_Glyph(face, glyph, flags);
        if (err && (flags & FT_LOAD_NO_BITMAP)) {
            flags &= ~FT_LOAD_NO_BITMAP;
            err = FT_Load_Glyph(face, glyph, flags);
        }
        if (err == FT_Err_Too_Few_Arguments || err == FT_Err_Execution_Too_Long)
            err = FT_Load_Glyph(face, glyph, flags | FT_LOAD_FORCE_AUTOHINT);
        hb_position_t result = 0;
        if (!err) {
            if (embolden)
                FT_GlyphSlot_Embolden(face->glyph);
            if (obliquen)
                FT_GlyphSlot_Oblique(face->glyph);
            result = static_cast<hb_position_t>(ROUND26_6(face->glyph->advance.x));
        }
        return advances[glyph] = result;
    }
};

hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t u, hb_codepoint_t* glyph, void*)
{
    *glyph = static_cast<SizedFace*>(data)->glyphIndex(u);
    return true;
}

hb_bool_t variationGlyph(hb_font_t*, void* data, hb_codepoint_t u, hb_codepoint_t, hb_codepoint_t* glyph, void*)
{
    *glyph = static_cast<SizedFace*>(data)->glyphIndex(u);
    return true;
}

hb_position_t horizontalAdvance(hb_font_t*, void* data, hb_codepoint_t glyph, void*)
{
    return static_cast<SizedFace*>(data)->advance(glyph);
}

hb_bool_t horizontalOrigin(hb_font_t*, void*, hb_codepoint_t, hb_position_t*, hb_position_t*, void*)
{
    return true;
}

hb_font_funcs_t* fontFuncs()
{
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(f, nominalGlyph, nullptr, nullptr);
        hb_font_funcs_set_variation_glyph_func(f, variationGlyph, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(f, horizontalAdvance, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_origin_func(f, horizontalOrigin, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// The faces of one family request at one size; the key is what changes the
// glyphs' advances.
class FaceCache {
public:
    SizedFace* get(const FaceFile& file, const std::string& family, int px, Style requested)
    {
        const auto key = std::make_tuple(file, px, requested.bold, requested.italic);
        if (const auto k = m_faces.find(key); k != m_faces.end())
            return k->second.get();
        auto sized = std::make_unique<SizedFace>();
        if (FT_New_Face(library(), file.file.c_str(), file.index, &sized->face))
            return nullptr;
        FT_Face face = sized->face;
        FT_CharMap unicode = nullptr;
        for (int i = 0; i < face->num_charmaps; ++i) {
            FT_CharMap cm = face->charmaps[i];
            if (cm->encoding == FT_ENCODING_UNICODE)
                unicode = cm;
            else if ((cm->encoding == FT_ENCODING_APPLE_ROMAN || cm->encoding == FT_ENCODING_ADOBE_LATIN_1) && !unicode)
                unicode = cm;
            else if ((cm->encoding == FT_ENCODING_ADOBE_CUSTOM || cm->encoding == FT_ENCODING_MS_SYMBOL)
                && !sized->symbolMap)
                sized->symbolMap = cm;
        }
        FT_Set_Charmap(face, unicode);
        PS_FontInfoRec psInfo;
        sized->symbol = sized->symbolMap != nullptr;
        if (FT_Get_PS_Font_Info(face, &psInfo) == FT_Err_Ok)
            sized->symbol = QString::fromStdString(family).contains(QLatin1String("symbol"), Qt::CaseInsensitive);
        const FT_F26Dot6 size = px * 64;
        FT_Set_Char_Size(face, size, size, 0, 0);

        // Qt draws glyphs above 64 pixels as outlines, unhinted; smaller
        // ones fully hinted; greyscale glyphs never come from bitmaps.
        const RenderSettings settings = renderSettings(family, file, px);
        const bool outlines = px > 64 || unhintedEverywhere;
        FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
        if (outlines)
            flags |= FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
        else
            flags |= settings.antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
        if (settings.autohint)
            flags |= FT_LOAD_FORCE_AUTOHINT;
        sized->obliquen = requested.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
        if (sized->obliquen || settings.antialias)
            flags |= FT_LOAD_NO_BITMAP;
        sized->loadFlags = flags;
        if (requested.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD) && !FT_IS_FIXED_WIDTH(face))
            if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
                sized->embolden = os2->usWeightClass < 700 && px < 64;

        hb_face_t* hbFace = hb_ft_face_create_referenced(face);
        sized->font = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        hb_font_set_funcs(sized->font, fontFuncs(), sized.get(), nullptr);
        hb_font_set_scale(sized->font, px * 64, -px * 64);
        hb_font_set_ppem(sized->font, static_cast<unsigned>(px), static_cast<unsigned>(px));
        SizedFace* out = sized.get();
        m_faces.emplace(key, std::move(sized));
        return out;
    }

    // Between measurements only: the faces handed out so far go.
    void trim()
    {
        if (m_faces.size() > 256)
            m_faces.clear();
    }

private:
    std::map<std::tuple<FaceFile, int, bool, bool>, std::unique_ptr<SizedFace>> m_faces;
};

FaceCache& faces()
{
    static FaceCache cache;
    return cache;
}

// ---------------------------------------------------------------------------
// The Qt-free measurer.

struct Measured {
    int shaped = 0;        // HarfBuzz, as Qt shapes
    int summed = 0;        // FreeType's advances added up, no shaping
    bool fallback = false; // some character came from another family
    bool embolden = false; // FreeType's synthetic bold was used somewhere
    bool obliquen = false;
    std::string fonts; // the families used, in order of the runs
};

struct Request {
    std::string family; // the family fontconfig resolved the face to
    FaceFile file;
    Style style; // as drawn: bold only where the family has a bold
    int px;
    // Families tried for a character the face lacks before fontconfig's
    // own order: the rest of the substitutes registered for the name.
    std::vector<std::string> substitutes;
};

// Qt's generic families, as fontconfig names them.
std::string fontconfigName(const std::string& family)
{
    if (family == "Sans Serif")
        return "sans-serif";
    if (family == "Serif")
        return "serif";
    if (family == "Monospace")
        return "monospace";
    return family;
}

bool installed(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

std::optional<Request> resolve(const FontSpec& spec)
{
    const int px = std::clamp(std::abs(spec.height), 1, 1 << 16);
    auto regular = matchFace(spec.name, false, spec.italic, px);
    if (!regular)
        return std::nullopt;
    const bool bold = spec.bold && familyHasBold(regular->family);
    auto file = bold ? matchFace(spec.name, true, spec.italic, px) : regular;
    if (!file)
        return std::nullopt;
    // The substitute table registerFontSubstitutes fills; a measurer without
    // Qt would hold the same lists. Qt draws the name with the first one
    // installed and falls back on the others, in order, before anything else.
    std::vector<std::string> substitutes;
    bool usedOneAlready = false;
    for (const QString& s : QFont::substitutes(QString::fromStdString(spec.name))) {
        const std::string name = s.toStdString();
        if (!usedOneAlready && name != "Sans Serif" && name != "Serif" && name != "Monospace" && installed(name)) {
            usedOneAlready = true;
            continue;
        }
        if (usedOneAlready)
            substitutes.push_back(fontconfigName(name));
    }
    return Request { regular->family, *file, { bold, spec.italic }, px, substitutes };
}

// The script items of a text as Qt makes them: characters of no script of
// their own go with the item before them (at the start, with the first one
// that has a script).
std::vector<std::pair<hb_script_t, std::u32string>> scriptItems(const std::u32string& text)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts;
    hb_script_t first = HB_SCRIPT_COMMON;
    for (char32_t c : text) {
        const hb_script_t s = hb_unicode_script(unicode, c);
        scripts.push_back(s);
        if (first == HB_SCRIPT_COMMON && s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED)
            first = s;
    }
    std::vector<std::pair<hb_script_t, std::u32string>> items;
    hb_script_t current = first;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (scripts[i] != HB_SCRIPT_COMMON && scripts[i] != HB_SCRIPT_INHERITED)
            current = scripts[i];
        if (items.empty() || items.back().first != current)
            items.push_back({ current, {} });
        items.back().second.push_back(text[i]);
    }
    return items;
}

Measured measureWithoutQt(const Request& r, const std::string& utf8)
{
    Measured m;
    SizedFace* primary = faces().get(r.file, r.family, r.px, r.style);
    if (!primary)
        return m;
    const std::u32string text = QString::fromStdString(utf8).toStdU32String();
    std::string lastFamily;
    for (const auto& [script, item] : scriptItems(text)) {
        // Each character's face: the primary one, or the first fallback
        // family (fontconfig's order for the item's language) that has it.
        std::vector<std::pair<SizedFace*, std::string>> faceOf;
        for (char32_t c : item) {
            std::pair<SizedFace*, std::string> chosen { primary, r.family };
            // Qt merges no other fonts into a symbol font's text.
            if (!primary->symbol && !primary->glyphIndex(c) && c != 0x2028 && c != 0x2029 && c != '\n' && c != '\r') {
                std::vector<std::string> order = r.substitutes;
                const auto& sorted = fallbackFamilies(r.family, r.style.italic, languageOf(script), r.file.fixedPitch);
                order.insert(order.end(), sorted.begin(), sorted.end());
                for (const std::string& family : order) {
                    const auto file = matchFace(family, r.style.bold, r.style.italic, r.px);
                    SizedFace* candidate = file ? faces().get(*file, file->family, r.px, r.style) : nullptr;
                    if (candidate && candidate->glyphIndex(c)) {
                        chosen = { candidate, file->family };
                        m.fallback = true;
                        break;
                    }
                }
            }
            faceOf.push_back(chosen);
        }
        for (std::size_t start = 0; start < item.size();) {
            std::size_t end = start + 1;
            while (end < item.size() && faceOf[end].first == faceOf[start].first)
                ++end;
            SizedFace* face = faceOf[start].first;
            m.embolden |= face->embolden;
            m.obliquen |= face->obliquen;
            if (faceOf[start].second != lastFamily)
                m.fonts += (m.fonts.empty() ? "" : " + ") + (lastFamily = faceOf[start].second);

            hb_buffer_t* buffer = hb_buffer_create();
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(item.data()) + start,
                static_cast<int>(end - start), 0, static_cast<int>(end - start));
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, script);
            hb_buffer_guess_segment_properties(buffer);
            const hb_feature_t noKerning { HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1) };
            hb_shape(face->font, buffer, &noKerning, 1);
            unsigned count = 0;
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned i = 0; i < count; ++i)
                m.shaped += ROUND26_6(positions[i].x_advance) / 64;
            hb_buffer_destroy(buffer);

            for (std::size_t i = start; i < end; ++i)
                m.summed += face->advance(face->glyphIndex(item[i])) / 64;
            start = end;
        }
    }
    return m;
}

// The line height and ascent Qt's metrics give (qRound of the engine's
// ascent plus qRound of its descent): FreeType's size metrics (a bitmap
// strike's, where the face has one of this size), replaced, in a face
// without embedded bitmaps, by hhea and then OS/2 values scaled and rounded
// to 26.6, then rounded to whole pixels as a fully hinted engine does.
struct LineMetrics {
    int height = 0;
    int ascent = 0;
};

bool hasTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    return FT_IS_SFNT(face) && FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == FT_Err_Ok && length > 0;
}

int qtRound(long fixed26_6)
{
    return static_cast<int>(ROUND26_6(fixed26_6) / 64);
}

LineMetrics lineMetricsWithoutQt(const Request& r)
{
    SizedFace* sized = faces().get(r.file, r.family, r.px, r.style);
    if (!sized)
        return {};
    FT_Face face = sized->face;
    FT_Size_Metrics metrics = face->size->metrics;
    const FT_Pos size = r.px * 64;
    for (int i = 0; FT_IS_SCALABLE(face) && i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].x_ppem == size && face->available_sizes[i].y_ppem == size) {
            face->face_flags &= ~FT_FACE_FLAG_SCALABLE;
            FT_Select_Size(face, i);
            if (face->size->metrics.ascender + face->size->metrics.descender > 0) {
                const FT_Pos leading = metrics.height - metrics.ascender + metrics.descender;
                metrics.ascender = face->size->metrics.ascender;
                metrics.descender = face->size->metrics.descender;
                metrics.height = metrics.ascender - metrics.descender + leading;
            }
            FT_Set_Char_Size(face, size, size, 0, 0);
            face->face_flags |= FT_FACE_FLAG_SCALABLE;
            break;
        }
    long ascent = metrics.ascender;
    long descent = -metrics.descender;
    long leading = metrics.height - metrics.ascender + metrics.descender;
    const bool bitmaps = hasTable(face, FT_MAKE_TAG('E', 'B', 'L', 'C'))
        || hasTable(face, FT_MAKE_TAG('C', 'B', 'L', 'C')) || hasTable(face, FT_MAKE_TAG('b', 'd', 'a', 't'));
    if (!bitmaps) {
        const double scale = static_cast<double>(r.px) / face->units_per_EM;
        auto fixed = [&](double units) { return std::lround(units * scale * 64); };
        if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
            hhea && (hhea->Ascender || hhea->Descender)) {
            ascent = fixed(hhea->Ascender);
            descent = -fixed(hhea->Descender);
            leading = fixed(hhea->Line_Gap);
        }
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF) {
            if (os2->fsSelection & 0x80) {
                if (os2->sTypoAscender || os2->sTypoDescender) {
                    ascent = fixed(os2->sTypoAscender);
                    descent = -fixed(os2->sTypoDescender);
                    leading = fixed(os2->sTypoLineGap);
                }
            } else if (os2->usWinAscent || os2->usWinDescent) {
                ascent = fixed(os2->usWinAscent);
                descent = fixed(os2->usWinDescent);
                leading = 0;
            }
        }
        ascent = ROUND26_6(ascent);
        descent = ROUND26_6(descent);
    }
    (void)leading;
    return { qtRound(ascent) + qtRound(descent), qtRound(ascent) };
}

// ---------------------------------------------------------------------------
// Qt's side, and what Qt drew each part of a text with.

std::string qtFonts(const FontSpec& spec, const std::string& utf8)
{
    QTextLayout layout(QString::fromStdString(utf8), drawnFont(spec).font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::string out;
    std::string last;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const std::string name = (raw.familyName() + QLatin1Char(' ') + raw.styleName()).toStdString();
        if (name != last)
            out += (out.empty() ? "" : " + ") + (last = name);
    }
    return out;
}

struct FaceTally {
    long cases = 0;
    long shapedAgree = 0;
    long summedAgree = 0;
    int largest = 0;
    std::string largestCase;
    std::map<std::string, long> kinds; // what the disagreements involved
    int printed = 0;
    long lineCases = 0;
    long lineAgree = 0; // line height and ascent both
    std::string lineExample;
};

std::string kindOf(const Request& r, const Measured& m)
{
    std::string kind;
    auto add = [&](const char* k) { kind += (kind.empty() ? "" : ", ") + std::string(k); };
    if (m.fallback)
        add("fallback");
    if (m.embolden)
        add("synthetic bold");
    if (m.obliquen)
        add("synthetic oblique");
    if (r.px > 64)
        add("unhinted (>64 px)");
    return kind.empty() ? "plain" : kind;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> faceNames;
    std::vector<std::string> onlyTexts;
    bool everyFamily = false;
    bool verbose = false;
    int rowsPerFace = 12;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--every-family")
            everyFamily = true;
        else if (arg == "--face" && i + 1 < argc)
            faceNames.push_back(argv[++i]);
        else if (arg == "--text" && i + 1 < argc)
            onlyTexts.push_back(argv[++i]);
        else if (arg == "--verbose")
            verbose = true;
        else if (arg == "--unhinted")
            unhintedEverywhere = true;
        else if (arg == "--rows" && i + 1 < argc)
            rowsPerFace = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr,
                "usage: measurer_agreement [--every-family] [--face NAME]... [--rows N] [--unhinted] [--text T]... "
                "[--verbose]\n");
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFontSubstitutes();
    FcInit();

    if (faceNames.empty())
        faceNames = defaultFaces();
    if (everyFamily) {
        FcPattern* all = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, all, objects);
        std::set<std::string> families;
        for (int i = 0; fonts && i < fonts->nfont; ++i)
            families.insert(patternString(fonts->fonts[i], FC_FAMILY));
        for (const std::string& f : families)
            if (std::find(faceNames.begin(), faceNames.end(), f) == faceNames.end())
                faceNames.push_back(f);
        if (fonts)
            FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(all);
    }

    const QtTextMeasurer measurer;
    const std::vector<int> sizes = heights();
    const std::vector<std::string> strings = onlyTexts.empty() ? texts() : onlyTexts;
    std::vector<std::pair<std::string, FaceTally>> tallies;
    long cases = 0, shapedAgree = 0, summedAgree = 0;
    int largest = 0;
    std::string largestCase;

    std::printf("Disagreements (Qt = QtTextMeasurer; FT+HB = FreeType and HarfBuzz as Qt uses them; FT = FreeType "
                "advances summed):\n");
    std::printf("%s%5s %-12s %s%5s %6s %5s  %s\n", padded("face", 22).c_str(), "px", "style",
        padded("text", 26).c_str(), "Qt", "FT+HB", "FT", "what was involved | Qt drew with | FT+HB used");
    for (const std::string& name : faceNames) {
        FaceTally tally;
        for (Style style :
            { Style { false, false }, Style { true, false }, Style { false, true }, Style { true, true } })
            for (int px : sizes) {
                FontSpec spec;
                spec.name = name;
                spec.height = -px;
                spec.bold = style.bold;
                spec.italic = style.italic;
                faces().trim();
                const auto request = resolve(spec);
                if (!request)
                    continue;
                const LineMetrics lines = lineMetricsWithoutQt(*request);
                const int qtHeight = measurer.textHeight(spec);
                const int qtAscent = measurer.ascent(spec);
                ++tally.lineCases;
                if (qtHeight == lines.height && qtAscent == lines.ascent)
                    ++tally.lineAgree;
                else if (tally.lineExample.empty())
                    tally.lineExample = std::to_string(px) + "px " + styleName(style) + ": Qt height "
                        + std::to_string(qtHeight) + " ascent " + std::to_string(qtAscent) + ", FT "
                        + std::to_string(lines.height) + " " + std::to_string(lines.ascent);
                for (const std::string& text : strings) {
                    const int qt = measurer.textWidth(spec, text);
                    const Measured m = measureWithoutQt(*request, text);
                    ++tally.cases;
                    tally.shapedAgree += qt == m.shaped;
                    tally.summedAgree += qt == m.summed;
                    if (verbose && qt == m.shaped)
                        std::printf("%s%5d %-12s %s%5d %6d %5d  agree | %s | %s\n", padded(name, 22).c_str(), px,
                            styleName(style).c_str(), padded(text, 26).c_str(), qt, m.shaped, m.summed,
                            qtFonts(spec, text).c_str(), m.fonts.c_str());
                    if (qt == m.shaped)
                        continue;
                    const int diff = std::abs(qt - m.shaped);
                    const std::string kind = kindOf(*request, m);
                    ++tally.kinds[kind];
                    const std::string where = name + " " + std::to_string(px) + "px " + styleName(style) + " \"" + text
                        + "\": Qt " + std::to_string(qt) + ", FT+HB " + std::to_string(m.shaped);
                    if (diff > tally.largest) {
                        tally.largest = diff;
                        tally.largestCase = where;
                    }
                    if (rowsPerFace == 0 || tally.printed < rowsPerFace) {
                        ++tally.printed;
                        std::printf("%s%5d %-12s %s%5d %6d %5d  %s | %s | %s\n", padded(name, 22).c_str(), px,
                            styleName(style).c_str(), padded(text, 26).c_str(), qt, m.shaped, m.summed, kind.c_str(),
                            qtFonts(spec, text).c_str(), m.fonts.c_str());
                    }
                }
            }
        cases += tally.cases;
        shapedAgree += tally.shapedAgree;
        summedAgree += tally.summedAgree;
        if (tally.largest > largest) {
            largest = tally.largest;
            largestCase = tally.largestCase;
        }
        tallies.emplace_back(name, std::move(tally));
        std::fflush(stdout);
    }

    std::printf("\nSummary per face (cases: %zu heights x 4 styles x %zu texts):\n", sizes.size(), strings.size());
    std::printf("%s%7s %13s %13s %8s  %s\n", padded("face", 22).c_str(), "cases", "FT+HB agree", "FT agree", "largest",
        "disagreements by what was involved");
    for (const auto& [name, t] : tallies) {
        std::string kinds;
        for (const auto& [kind, n] : t.kinds)
            kinds += (kinds.empty() ? "" : "; ") + kind + " " + std::to_string(n);
        std::printf("%s%7ld %13ld %13ld %8d  %s\n", padded(name, 22).c_str(), t.cases, t.shapedAgree, t.summedAgree,
            t.largest, kinds.c_str());
    }
    std::printf("\nLine height and ascent (textHeight, ascent) per face, one case per height and style:\n");
    long lineCases = 0, lineAgree = 0;
    for (const auto& [name, t] : tallies) {
        lineCases += t.lineCases;
        lineAgree += t.lineAgree;
        std::printf("%s%7ld %7ld  %s\n", padded(name, 22).c_str(), t.lineCases, t.lineAgree,
            t.lineExample.empty() ? "" : ("first disagreement " + t.lineExample).c_str());
    }
    std::printf("Line metrics overall: %ld cases, %ld agree\n", lineCases, lineAgree);

    std::printf("\nOverall: %ld cases, %ld exact agreements with FT+HB (%.3f%%), %ld with FT alone; largest "
                "difference %d px%s%s\n",
        cases, shapedAgree, cases ? 100.0 * static_cast<double>(shapedAgree) / static_cast<double>(cases) : 0.0,
        summedAgree, largest, largestCase.empty() ? "" : " at ", largestCase.c_str());
    return 0;
}
