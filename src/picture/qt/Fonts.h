#pragma once

// What the picture layer takes from Qt: fonts and text measurement (here),
// system colours (SystemColors.h) and the reference screen's size
// (ScreenMetrics.h). Calendar types go in, their Qt counterparts come out.

#include "layout/FontSpec.h"
#include "layout/JapaneseFaces.h"
#include "layout/TextMeasurer.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pluvane {

// Makes the Windows Japanese faces of layout/JapaneseFaces.h, by both their
// names, resolve to the Japanese faces a Debian desktop has, by kind:
// IPAPGothic, IPAGothic, IPAPMincho, IPAMincho; then Noto CJK; then the
// system's face of the kind. The face name itself is kept in pictures. Needs
// a QGuiApplication; calling it again does nothing more.
void registerFontSubstitutes();
// The faces a Windows Japanese face of `kind` is drawn with, first found
// first: IPA's face of the kind first.
QStringList japaneseSubstitutes(JapaneseFaceKind kind);

// The English family name fontconfig knows for an installed font whose family
// is `face` in any language ("IPAPゴシック" is "IPAPGothic"), when that name
// is ASCII; none for a face no installed font has.
std::optional<std::string> englishFamilyName(std::u16string_view face);

// The family Qt draws `face` with on this machine, after the substitutes
// above ("ＭＳ Ｐゴシック" is drawn with "IPAPGothic").
QString drawnFamily(const QString& face);

// Whether a face is a serif (Mincho) one, by its name.
bool isSerifFace(const QString& face);

// The Qt font for a FontSpec: a negative height is a character height in
// pixels, so it becomes the pixel size.
QFont toQFont(const FontSpec& font);

// How a FontSpec is drawn, and so how it is measured. A bold request whose
// family has no bold of its own (IPAPGothic, the default face's substitute;
// IPAMincho) is drawn in that same family's regular glyphs, emboldened by
// stroking their outlines with a pen `emboldenWidth` pixels wide, a 24th of
// the height as FreeType's own emboldening, so bold looks bold in every
// format and keeps the face's widths and line height: the picture is drawn
// with exactly the face it was measured with. Other fonts are toQFont's.
struct DrawnFont {
    QFont font;
    qreal emboldenWidth = 0; // zero: drawn as it is
};
DrawnFont drawnFont(const FontSpec& font);

// Integer advance widths through Qt of the font as drawnFont draws it, the
// same for the window's readouts and for the picture, so the geometry and
// the drawing agree. Keeps the metrics
// of the last few fonts, as a calendar switches between three.
class QtTextMeasurer final : public TextMeasurer {
public:
    QtTextMeasurer();
    ~QtTextMeasurer() override;
    int textWidth(const FontSpec& font, std::string_view utf8Text) const override;
    int textHeight(const FontSpec& font) const override;
    int ascent(const FontSpec& font) const;

private:
    const QFontMetrics& metricsFor(const FontSpec& font) const;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

} // namespace pluvane
