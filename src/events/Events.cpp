/*
 * Reads each events file and sends it to the iCalendar reader when its name or its first bytes say
 * so, or to the CSV reader otherwise. The spans are then cut into the month's per-day occurrences
 * and sorted. An exception from any file ends the call with no result.
 */
#include "Events.h"

#include "CsvEvents.h"
#include "EventSpan.h"
#include "FileText.h"
#include "IcsEvents.h"

#include <algorithm>

namespace pluvane::events {

namespace {

bool hasICalendarName(const std::string& file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Compared without case, so "Work.ICS" gives "ics"; a name with no dot is never iCalendar by
    // name.
    std::string extension = file.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension == "ics" || extension == "ical" || extension == "ifb" || extension == "icalendar";
}

} // namespace

std::vector<EventOccurrence> eventsOfMonth(
    const std::vector<std::string>& files, std::chrono::year_month month, const CalendarZone& zone)
{
    std::vector<EventOccurrence> occurrences;
    for (const std::string& file : files) {
        const std::string bytes = readEventFile(file);
        const std::vector<EventSpan> spans = hasICalendarName(file) || looksLikeICalendar(bytes)
            ? icsEventSpans(file, bytes, month, zone)
            : csvEventSpans(file, bytes);
        for (const EventSpan& span : spans)
            appendOccurrences(span, month, zone, occurrences);
    }
    // The stable sort keeps file order, and each reader's own order, among ties. Returning
    // a.allDay when the flags differ puts all-day events before timed ones on a date.
    std::stable_sort(occurrences.begin(), occurrences.end(), [](const EventOccurrence& a, const EventOccurrence& b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.allDay != b.allDay)
            return a.allDay;
        return a.start < b.start;
    });
    return occurrences;
}

std::vector<DayEvent> dayEventsOf(const std::vector<EventOccurrence>& occurrences)
{
    std::vector<DayEvent> days;
    days.reserve(occurrences.size());
    for (const EventOccurrence& o : occurrences)
        days.push_back({ o.date, o.text });
    return days;
}

} // namespace pluvane::events
