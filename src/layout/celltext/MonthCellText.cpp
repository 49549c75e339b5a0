#include "MonthCellText.h"

#include <algorithm>

namespace pluvane {

namespace {

// A source's lines of one day, held to its slots.
void appendHeld(DayLines& cell, DayLines lines, int slots)
{
    const auto room = static_cast<std::size_t>(std::max(slots, 0));
    if (lines.size() <= room) {
        for (CellLine& line : lines)
            cell.push_back(std::move(line));
        return;
    }
    if (room == 0)
        return;
    for (std::size_t i = 0; i + 1 < room; ++i)
        cell.push_back(std::move(lines[i]));
    cell.push_back({ "+" + std::to_string(lines.size() - (room - 1)), CellTextRole::Plain });
}

} // namespace

MonthCellText monthCellText(const std::vector<std::unique_ptr<CellTextSource>>& sources, int year, int month)
{
    using namespace std::chrono;
    const year_month ym { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) } };
    const sys_days first { ym / 1 };
    const sys_days last { ym / std::chrono::last };
    MonthCellText text;
    text.days.resize(static_cast<std::size_t>((last - first).count() + 1));
    for (const auto& source : sources) {
        std::vector<DayLines> lines = source->linesOf(first, last);
        for (std::size_t d = 0; d < text.days.size() && d < lines.size(); ++d)
            appendHeld(text.days[d], std::move(lines[d]), source->lineSlots());
    }
    return text;
}

} // namespace pluvane
