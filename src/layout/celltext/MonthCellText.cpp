#include "MonthCellText.h"

#include <algorithm>
#include <limits>

namespace pluvane {

namespace {

// A line of a cell and the lines it stands for: one, or N for "+N".
struct HeldLine {
    CellLine line;
    std::size_t count = 1;
};

CellLine moreLine(std::size_t count)
{
    // Built in place: GCC 12 at -O3 warns (-Wrestrict) on "+" + to_string.
    std::string text = std::to_string(count);
    text.insert(text.begin(), '+');
    return { std::move(text), CellTextRole::Plain };
}

// A source's lines of one day, held to its slots.
void appendHeld(std::vector<HeldLine>& cell, DayLines lines, int slots)
{
    const auto room = static_cast<std::size_t>(std::max(slots, 0));
    if (lines.size() <= room) {
        for (CellLine& line : lines)
            cell.push_back({ std::move(line) });
        return;
    }
    if (room == 0)
        return;
    for (std::size_t i = 0; i + 1 < room; ++i)
        cell.push_back({ std::move(lines[i]) });
    const std::size_t left = lines.size() - (room - 1);
    cell.push_back({ moreLine(left), left });
}

// The lines of a cell that holds `cellLines` at most: all of them when they
// fit, else the lines before the last that fits and "+N" there for all the
// rest. A source's own "+N" is never kept before it, so N counts what it
// stood for too.
DayLines heldToCell(std::vector<HeldLine> cell, std::size_t cellLines)
{
    DayLines lines;
    if (cell.size() <= cellLines) {
        for (HeldLine& held : cell)
            lines.push_back(std::move(held.line));
        return lines;
    }
    if (cellLines == 0)
        return lines;
    std::size_t kept = 0;
    while (kept + 1 < cellLines && cell[kept].count == 1)
        lines.push_back(std::move(cell[kept++].line));
    std::size_t left = 0;
    for (std::size_t i = kept; i < cell.size(); ++i)
        left += cell[i].count;
    lines.push_back(moreLine(left));
    return lines;
}

} // namespace

MonthCellText monthCellText(
    const std::vector<std::unique_ptr<CellTextSource>>& sources, int year, int month, int cellLines)
{
    using namespace std::chrono;
    const year_month ym { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) } };
    const sys_days first { ym / 1 };
    const sys_days last { ym / std::chrono::last };
    std::vector<std::vector<HeldLine>> cells(static_cast<std::size_t>((last - first).count() + 1));
    for (const auto& source : sources) {
        std::vector<DayLines> lines = source->linesOf(first, last);
        for (std::size_t d = 0; d < cells.size() && d < lines.size(); ++d)
            appendHeld(cells[d], std::move(lines[d]), source->lineSlots());
    }
    MonthCellText text;
    text.days.reserve(cells.size());
    for (std::vector<HeldLine>& cell : cells)
        text.days.push_back(heldToCell(std::move(cell), static_cast<std::size_t>(std::max(cellLines, 0))));
    return text;
}

MonthCellText monthCellText(const std::vector<std::unique_ptr<CellTextSource>>& sources, int year, int month)
{
    return monthCellText(sources, year, month, std::numeric_limits<int>::max());
}

} // namespace pluvane
