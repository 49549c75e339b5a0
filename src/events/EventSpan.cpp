/*
 * Cuts one event span into per-day occurrences of a month, and flattens event text to one line. A
 * timed span's days run, in the calendar's zone, from the start's local date to the date of the
 * last second before the end.
 */
#include "EventSpan.h"

#include <algorithm>

namespace pluvane::events {

using namespace std::chrono;

void appendOccurrences(
    const EventSpan& span, year_month month, const CalendarZone& zone, std::vector<EventOccurrence>& out)
{
    const sys_days monthFirst { month / std::chrono::day { 1 } };
    const sys_days monthLast { month / std::chrono::last };
    sys_days first = span.firstDay;
    sys_days last = span.lastDay;
    sys_seconds start { first };
    if (!span.allDay) {
        first = sys_days { zone.localDate(span.start) };
        // The last day holds the last instant before the end.
        last = span.end > span.start ? sys_days { zone.localDate(span.end - seconds { 1 }) } : first;
        start = span.start;
    }
    // Clamped to the month: a span from 30 January to 2 February, asked for February, gives 1 and
    // 2 February, and a span outside the month gives none.
    for (sys_days d = std::max(first, monthFirst); d <= std::min(last, monthLast); d += days { 1 })
        out.push_back({ year_month_day { d }, span.text, span.allDay, start });
}

std::string oneLineText(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    bool space = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || byte == ' ') {
            space = true;
            continue;
        }
        if (space && !line.empty())
            line += ' ';
        space = false;
        line += c;
    }
    return line;
}

} // namespace pluvane::events
