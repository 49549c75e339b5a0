#pragma once

#include "Canvas.h"
#include "TextMeasurer.h"

#include <map>
#include <string>

namespace pluvane {

// A canvas that keeps only the text drawn on it, by face: what a drawing
// asks of the fonts, known before any font is opened. Lines and colours are
// dropped. Text measured on it is no width at all, so that whatever a drawing
// would shorten to fit is drawn whole.
class TextCollector final : public Canvas {
public:
    void setBrushClear() override {}
    void setPenSolid() override {}
    void setPenColor(TColor) override {}
    void setPenModeCopy() override {}
    void setFont(const FontSpec& font) override { m_font = font; }
    void setFontColor(TColor color) override { m_font.color = color; }
    void setFontHeight(int height) override { m_font.height = height; }
    const FontSpec& font() const override { return m_font; }
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, std::string_view utf8Text) override { m_text[m_font.name] += utf8Text; }
    int textWidth(std::string_view) const override { return 0; }

    // Every text drawn in each face (UTF-8, one after another), by face name.
    const std::map<std::string, std::string>& textByFace() const { return m_text; }

private:
    FontSpec m_font;
    std::map<std::string, std::string> m_text;
};

// Widths for a layout made only to see its text: one unit a character, a
// calendar of the right shape.
class CharacterCountMeasurer final : public TextMeasurer {
public:
    int textWidth(const FontSpec&, std::string_view utf8Text) const override
    {
        int characters = 0;
        for (const char c : utf8Text)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++characters;
        return characters;
    }
};

} // namespace pluvane
