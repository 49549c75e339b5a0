#pragma once

// The user's own days, read from iCalendar (.ics) and CSV files. A file is
// read into spans (an all-day span of dates, or a timed span of instants,
// each with its text), recurrences expanded only as far as the month needs;
// the spans are then cut into one occurrence per local day of the month they
// touch, in the order they are drawn.

#include "events/CalendarZone.h"
#include "layout/CalendarSettings.h"

#include <chrono>
#include <string>
#include <vector>

namespace pluvane::events {

// One event shown on one day.
struct EventOccurrence {
    std::chrono::year_month_day date;
    std::string text;
    bool allDay = false;
    // All-day: the first day of the event, at midnight UTC; timed: the start.
    // Only for ordering.
    std::chrono::sys_seconds start;

    bool operator==(const EventOccurrence&) const = default;
};

// Every occurrence of the events of `files` (read in the order given) that
// touches the month, once for each of its days in the month: in date order,
// then all-day events first, then by start, then in the order of the files.
// Throws EEventFileError naming the file and line of the first fault.
std::vector<EventOccurrence> eventsOfMonth(
    const std::vector<std::string>& files, std::chrono::year_month month, const CalendarZone& zone);

// The occurrences as the cells show them (CalendarSettings::events), in the
// same order.
std::vector<DayEvent> dayEventsOf(const std::vector<EventOccurrence>& occurrences);

} // namespace pluvane::events
