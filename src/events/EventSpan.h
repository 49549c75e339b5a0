#pragma once

#include "events/CalendarZone.h"
#include "events/Events.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pluvane::events {

// One event as a reader found it, before it is cut into days: all-day from
// one date to another, both included, or timed from one instant to another
// (the end excluded; equal to the start for an event without length).
struct EventSpan {
    std::string text;
    bool allDay = false;
    std::chrono::sys_days firstDay;
    std::chrono::sys_days lastDay;
    std::chrono::sys_seconds start;
    std::chrono::sys_seconds end;
};

// Appends one occurrence for each day of `month` that the span touches, in
// the calendar's zone for a timed span.
void appendOccurrences(
    const EventSpan& span, std::chrono::year_month month, const CalendarZone& zone, std::vector<EventOccurrence>& out);

// An event's text as one line: every run of spaces and control characters
// (line breaks and tabs among them) becomes one space, and none is left at
// either end.
std::string oneLineText(std::string_view text);

} // namespace pluvane::events
