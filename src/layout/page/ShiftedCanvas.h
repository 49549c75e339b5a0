#pragma once

#include "layout/Canvas.h"

namespace pluvane {

// Draws onto another canvas with every position moved by (dx, dy), so a
// calendar drawn from its own origin lands where a page places it.
class ShiftedCanvas final : public Canvas {
public:
    ShiftedCanvas(Canvas& target, int dx, int dy) : m_target(target), m_dx(dx), m_dy(dy) {}

    void setBrushClear() override { m_target.setBrushClear(); }
    void setPenSolid() override { m_target.setPenSolid(); }
    void setPenColor(TColor color) override { m_target.setPenColor(color); }
    void setPenModeCopy() override { m_target.setPenModeCopy(); }
    void setFont(const FontSpec& font) override { m_target.setFont(font); }
    void setFontColor(TColor color) override { m_target.setFontColor(color); }
    void setFontHeight(int height) override { m_target.setFontHeight(height); }
    const FontSpec& font() const override { return m_target.font(); }
    void moveTo(int x, int y) override { m_target.moveTo(x + m_dx, y + m_dy); }
    void lineTo(int x, int y) override { m_target.lineTo(x + m_dx, y + m_dy); }
    void textOut(int x, int y, std::string_view utf8Text) override { m_target.textOut(x + m_dx, y + m_dy, utf8Text); }
    int textWidth(std::string_view utf8Text) const override { return m_target.textWidth(utf8Text); }

private:
    Canvas& m_target;
    int m_dx;
    int m_dy;
};

} // namespace pluvane
