#pragma once

#include <chrono>
#include <optional>
#include <string>

struct _icaltimezone;

namespace pluvane::events {

// The time zone whose days the calendar shows: timed events land on the
// local day of their instants there.
class CalendarZone {
public:
    // The zone of the environment's TZ, else the system's, as the C library
    // reads them (a POSIX rule such as "JST-9" included).
    static CalendarZone environment();
    // A zone of the time-zone database by name, such as "Asia/Tokyo"; none
    // for a name the database does not hold.
    static std::optional<CalendarZone> named(const std::string& name);

    std::chrono::year_month_day localDate(std::chrono::sys_seconds instant) const;
    // The instant of a local date and time (for a time that a clock change
    // skips or repeats, the one the zone's library gives).
    std::chrono::sys_seconds instantOf(std::chrono::year_month_day date, std::chrono::seconds timeOfDay) const;

    // The libical zone, or none for the C library's.
    _icaltimezone* icalZone() const { return m_zone; }

private:
    explicit CalendarZone(_icaltimezone* zone) : m_zone(zone) {}

    _icaltimezone* m_zone = nullptr; // owned by libical's zone cache
};

} // namespace pluvane::events
