// Bytes as an iCalendar file, its events expanded for a month in a zone of
// its own (the last byte chooses the month and the zone). Any bytes must be
// read or refused with an error naming the file and line, never crash,
// overflow or run without end.

#include "events/EventFileError.h"
#include "events/IcsEvents.h"

#include <cstdint>
#include <string_view>

using namespace pluvane::events;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CalendarZone zones[] = { *CalendarZone::named("Asia/Tokyo"), *CalendarZone::named("America/New_York"),
        *CalendarZone::named("Pacific/Chatham"), CalendarZone::environment() };
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[size - 1];
    const std::string_view bytes(reinterpret_cast<const char*>(data), size - 1);
    const auto month = std::chrono::year { 1997 + choice % 32 } / std::chrono::month { 1u + choice % 12 };
    const CalendarZone& zone = zones[(choice / 12) % std::size(zones)];
    try {
        std::vector<EventOccurrence> occurrences;
        for (const EventSpan& span : icsEventSpans("fuzz.ics", bytes, month, zone))
            appendOccurrences(span, month, zone, occurrences);
    } catch (const EEventFileError&) {
    }
    return 0;
}
