/*
 * Gives the user's events as plain lines. The constructor sizes the slots by the configured
 * month's busiest day, capped at eventLines. linesOf places each valid event of the span in its
 * day's entry, in the order given, whatever its month.
 */
#include "EventLines.h"

#include <algorithm>
#include <array>

namespace pluvane {

EventLines::EventLines(std::span<const DayEvent> events, int eventLines, int year, int month) : m_events(events)
{
    using namespace std::chrono;
    const year_month ym { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) } };
    // Indexed by day of month, 1 to 31, with slot 0 unused.
    std::array<int, 32> perDay {};
    for (const DayEvent& e : m_events)
        if (e.date.year() == ym.year() && e.date.month() == ym.month() && e.date.ok())
            ++perDay[static_cast<unsigned>(e.date.day())];
    const int busiest = *std::max_element(perDay.begin(), perDay.end());
    // A negative eventLines is treated as 0, so no slots are kept.
    m_slots = std::clamp(busiest, 0, std::max(eventLines, 0));
}

std::vector<DayLines> EventLines::linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const
{
    std::vector<DayLines> lines(static_cast<std::size_t>((last - first).count() + 1));
    for (const DayEvent& e : m_events) {
        if (!e.date.ok())
            continue;
        const std::chrono::sys_days date { e.date };
        if (date >= first && date <= last)
            lines[static_cast<std::size_t>((date - first).count())].push_back({ e.text, CellTextRole::Plain });
    }
    return lines;
}

} // namespace pluvane
