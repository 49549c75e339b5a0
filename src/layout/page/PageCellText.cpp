#include "PageCellText.h"

#include "layout/celltext/CellTextLayout.h"

#include <algorithm>

namespace pluvane {

namespace {

// The cell drawer's room for a line: the cell less two units on each side.
constexpr int lineMargin = 4;
constexpr int fullWidthCharactersAcross = 7;
// The lines a cell is made to hold, when there are as many, before the
// text is left at its size and the rest goes into "+N": a holiday or 六曜
// and a few events.
constexpr int linesWanted = 4;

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
    const int room = g.cellheight - pad - top;
    // Smaller, down to the least height, until the lines wanted fit.
    const int wanted = std::min(lineSlots, linesWanted);
    const auto lineHeightAt = [&](int height) { return std::max(measurer.textHeight(cellTextFont(s, height)), 1); };
    layout.fontheight = pageCellTextFontHeight(g.fontheight, g.cellwidth);
    while (layout.fontheight > leastPageCellTextHeight && wanted * lineHeightAt(layout.fontheight) > room)
        layout.fontheight = std::max(leastPageCellTextHeight, layout.fontheight * 19 / 20);
    layout.lineheight = lineHeightAt(layout.fontheight);
    const int fitting = std::max(0, room / layout.lineheight);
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
