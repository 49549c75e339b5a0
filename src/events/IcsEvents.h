#pragma once

#include "events/CalendarZone.h"
#include "events/EventSpan.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pluvane::events {

// Whether the bytes begin as an iCalendar file does (BEGIN:VCALENDAR).
bool looksLikeICalendar(std::string_view bytes);

// The events (VEVENT) of an iCalendar file whose occurrences touch the
// month, in the order of the file, each event's occurrences in time order:
// recurrences (RRULE, RDATE, EXDATE) expanded, moved or changed occurrences
// (RECURRENCE-ID) in place of the ones they replace, cancelled events and
// occurrences left out. Times with a TZID are read in that zone (the
// file's VTIMEZONE, else the time-zone database's), times without one in
// the calendar's zone. Throws EEventFileError naming `file` and the line.
std::vector<EventSpan> icsEventSpans(
    const std::string& file, std::string_view bytes, std::chrono::year_month month, const CalendarZone& zone);

} // namespace pluvane::events
