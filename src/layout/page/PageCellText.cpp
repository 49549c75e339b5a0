#include "PageCellText.h"

#include "layout/celltext/CellTextLayout.h"

#include <algorithm>

namespace pluvane {

namespace {

// The cell drawer's room for a line: the cell less two units on each side.
constexpr int lineMargin = 4;
constexpr int fullWidthCharactersAcross = 7;

} // namespace

int pageCellTextFontHeight(int numberHeight, int cellwidth)
{
    const int widest = std::max(1, (cellwidth - lineMargin) / fullWidthCharactersAcross);
    return std::min(std::max(cellTextFontHeight(numberHeight), leastPageCellTextHeight), widest);
}

CellTextLayout pageCellTextLayout(
    const CalendarSettings& s, const CalendarGeometry& g, const TextMeasurer& measurer, int lineSlots)
{
    CellTextLayout layout;
    if (lineSlots <= 0)
        return layout;
    // Clear of the rules above and below, in step with the cell.
    const int pad = std::max(2, g.cellheight / 30);
    FontSpec numberFont = s.font;
    numberFont.height = -g.fontheight;
    int top = 0;
    if (s.ptn == 1) {
        // The number sits two units down and its band's rule fontheight + 5
        // down (as drawn): the lines start a clear unit below that rule, and
        // below the number's line of text, which a large page font makes
        // reach past it.
        top = std::max(g.fontheight + 7, 2 + measurer.textHeight(numberFont));
    } else {
        top = pad + measurer.textHeight(numberFont);
    }
    layout.fontheight = pageCellTextFontHeight(g.fontheight, g.cellwidth);
    layout.lineheight = std::max(measurer.textHeight(cellTextFont(s, layout.fontheight)), 1);
    const int fitting = std::max(0, (g.cellheight - pad - top) / layout.lineheight);
    layout.lines = std::min(lineSlots, fitting);
    if (layout.lines == 0)
        return {};
    layout.top = top;
    // The drawing centres a number in the cell less the growth: that puts it
    // `pad` below the row's rule, over the lines. Pattern 2 places its
    // number at the top itself.
    layout.growth = s.ptn == 1 ? 0 : g.cellheight - g.fontheight - 2 * pad;
    return layout;
}

} // namespace pluvane
