// Bytes as a CSV file of events, cut into the days of a month. Any bytes
// must be read or refused with an error naming the file and line, never
// crash or overflow.

#include "events/CsvEvents.h"
#include "events/EventFileError.h"

#include <cstdint>
#include <string_view>

using namespace pluvane::events;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CalendarZone zone = CalendarZone::environment();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::vector<EventOccurrence> occurrences;
        for (const EventSpan& span : csvEventSpans("fuzz.csv", bytes))
            appendOccurrences(span, std::chrono::year { 2027 } / std::chrono::May, zone, occurrences);
    } catch (const EEventFileError&) {
    }
    return 0;
}
