/*
 * Draws each day's lines into a seven-column grid and shortens any line too wide for its cell with
 * "…". shownInRoom measures in the canvas's current font and returns the text with its width, so
 * drawCellText can centre it without measuring again. drawCellText sets the lines' font height
 * before any measuring, and changes the colour only when a line needs another.
 */
#include "CellTextDrawing.h"

#include <vector>

namespace pluvane {

namespace {

constexpr std::string_view ellipsis = "…";

// The byte offsets at which the characters of UTF-8 `text` end.
std::vector<std::size_t> characterEnds(std::string_view text)
{
    std::vector<std::size_t> ends;
    // A byte whose top two bits are 10 continues the previous character, and i reaches size so the
    // last end is the length: "旧3" gives ends 3 and 4.
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    return ends;
}

TColor colorOf(CellTextRole role, const CalendarSettings& s)
{
    return role == CellTextRole::Holiday ? clRed : s.daycolor;
}

// `text` shortened to `room` and its width, measured once.
struct Shown {
    std::string text;
    int width = 0;
};

Shown shownInRoom(const Canvas& canvas, std::string_view text, int room)
{
    if (const int width = canvas.textWidth(text); width <= room)
        return { std::string(text), width };
    std::string candidate;
    const auto widthWith = [&](std::size_t end) {
        candidate.assign(text.substr(0, end));
        candidate += ellipsis;
        return canvas.textWidth(candidate);
    };
    const std::vector<std::size_t> ends = characterEnds(text);
    // The most characters before "…" that fit, found by halving: the widths
    // grow with every character added.
    std::size_t low = 0, high = ends.size(); // characters: low fit (or none), high do not
    int lowWidth = 0;
    // Invariant: low characters plus "…" fit (zero counts as fitting), and high do not, because
    // the whole text has already failed.
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        if (const int width = widthWith(ends[mid - 1]); width <= room) {
            low = mid;
            lowWidth = width;
        } else {
            high = mid;
        }
    }
    if (low > 0)
        return { std::string(text.substr(0, ends[low - 1])) + std::string(ellipsis), lowWidth };
    // When not even one character fits before "…", "…" alone is tried; failing that, the empty
    // Shown makes the drawer skip the line.
    if (const int width = canvas.textWidth(ellipsis); width <= room)
        return { std::string(ellipsis), width };
    return {};
}

} // namespace

std::string shortenedToWidth(const Canvas& canvas, std::string_view text, int room)
{
    return shownInRoom(canvas, text, room).text;
}

void drawCellText(Canvas& canvas, const CalendarSettings& s, const CalendarGeometry& g, const MonthCellText& text)
{
    if (g.cellText.lines == 0)
        return;
    canvas.setFontHeight(-g.cellText.fontheight);
    const int cw = g.cellwidth;
    const int room = cw - 4;
    int column = g.firstcol;
    int rowTop = g.gridtop;
    for (std::size_t d = 0; d < text.days.size() && static_cast<int>(d) < g.daycount; ++d) {
        int y = rowTop + g.cellText.top;
        const DayLines& lines = text.days[d];
        for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < g.cellText.lines; ++i) {
            const CellLine& line = lines[i];
            const Shown shown = shownInRoom(canvas, line.text, room);
            if (!shown.text.empty()) {
                const TColor color = colorOf(line.role, s);
                if (canvas.font().color != color)
                    canvas.setFontColor(color);
                // Rounds an odd spare pixel up: with cw 40 and width 25, the offset in the cell is
                // 8.
                canvas.textOut((cw - shown.width + 1) / 2 + column * cw, y, shown.text);
            }
            y += g.cellText.lineheight;
        }
        // Days fill columns 0 to 6 from g.firstcol and then wrap to the next row.
        if (++column > 6) {
            column = 0;
            rowTop += g.cellheight;
        }
    }
}

} // namespace pluvane
