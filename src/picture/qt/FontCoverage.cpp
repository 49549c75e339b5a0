#include "FontCoverage.h"

#include "Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <fontconfig/fontconfig.h>

#include <set>

namespace pluvane {

namespace {

// The characters of a text that are drawn as glyphs, each once, in order.
std::vector<char32_t> drawnCharacters(const std::u16string& text)
{
    std::vector<char32_t> out;
    std::set<char32_t> seen;
    for (const char32_t c : QString::fromStdU16String(text).toUcs4())
        if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control && seen.insert(c).second)
            out.push_back(c);
    return out;
}

// Whether any installed font has the character.
bool anyFontHas(char32_t c)
{
    if (!FcInit())
        return false;
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    return found;
}

// Whether the family drawn is the face asked for, under any of its names,
// or one of the substitutes registered for it (not the generic last resort).
bool isTheFaceOrItsSubstitute(const QString& face, const QString& drawn)
{
    // fontconfig's generic names stand for whatever font it chooses.
    for (const char* generic :
        { "serif", "sans-serif", "sans serif", "sans", "monospace", "mono", "cursive", "fantasy", "system-ui" })
        if (face.compare(QLatin1String(generic), Qt::CaseInsensitive) == 0)
            return true;
    if (drawn.compare(face, Qt::CaseInsensitive) == 0)
        return true;
    if (const auto english = englishFamilyName(face.toStdU16String());
        english && drawn.compare(QString::fromStdString(*english), Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& substitute : QFont::substitutes(face))
        if (substitute != QLatin1String("Sans Serif") && substitute != QLatin1String("Monospace")
            && (drawn.compare(substitute, Qt::CaseInsensitive) == 0
                || englishFamilyName(substitute.toStdU16String()).value_or("") == drawn.toStdString()))
            return true;
    return false;
}

std::string listed(const std::vector<char32_t>& characters)
{
    constexpr std::size_t shown = 12;
    QString out;
    for (std::size_t i = 0; i < characters.size() && i < shown; ++i)
        out += (i ? QStringLiteral(" ") : QString()) + QString::fromUcs4(&characters[i], 1);
    if (characters.size() > shown)
        out += QStringLiteral(" …");
    return out.toStdString();
}

} // namespace

FontCoverage fontCoverage(const std::vector<FaceText>& texts)
{
    FontCoverage coverage;
    for (const FaceText& t : texts) {
        const QString face = QString::fromStdU16String(t.face);
        QFont font(face);
        font.setPixelSize(12);
        const QString drawn = QFontInfo(font).family();
        // With no font found at all Qt names no family (and draws boxes).
        const QRawFont raw = drawn.isEmpty() ? QRawFont() : QRawFont::fromFont(font);
        std::vector<char32_t> lacking, nowhere;
        for (const char32_t c : drawnCharacters(t.text))
            if (!raw.isValid() || !raw.supportsCharacter(c)) {
                lacking.push_back(c);
                if (!anyFontHas(c))
                    nowhere.push_back(c);
            }
        // Where the default faces stand in for Windows ones, the package
        // that has them is the advice, unless its face is drawing already
        // (Qt keeps substitutes in lower case).
        const QStringList substitutes = QFont::substitutes(face);
        const bool ours = !substitutes.isEmpty() && drawn.compare(substitutes.front(), Qt::CaseInsensitive) != 0;
        const std::string install = std::string("install ") + japaneseFontPackage;
        if (!nowhere.empty()) {
            coverage.missing = { face.toStdString(), "no installed font has " + listed(nowhere) + "; " + install };
            return coverage;
        }
        const std::string advice = ours ? "; " + install : "";
        if (!lacking.empty())
            coverage.warnings.push_back("font " + face.toStdString() + " (" + drawn.toStdString() + ") lacks "
                + listed(lacking) + "; other installed fonts stand in" + advice);
        else if (!isTheFaceOrItsSubstitute(face, drawn))
            coverage.warnings.push_back(
                "font " + face.toStdString() + " is not installed; drawn with " + drawn.toStdString() + advice);
    }
    return coverage;
}

} // namespace pluvane
