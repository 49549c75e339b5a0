/*
 * Converts between instants and local calendar dates for one zone, which is either a built-in
 * libical zone or, when the pointer is null, the C library's local time. Each conversion branches
 * on m_zone: libical calls for a named zone, localtime_r or mktime otherwise. environment() calls
 * tzset before any conversion so the C library has read TZ.
 */
#include "CalendarZone.h"

#include <libical/ical.h>

#include <ctime>

namespace pluvane::events {

using namespace std::chrono;

namespace {

year_month_day dateOf(int year, int month, int day)
{
    return year_month_day { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) },
        std::chrono::day { static_cast<unsigned>(day) } };
}

} // namespace

CalendarZone CalendarZone::environment()
{
    tzset();
    // A null zone sends localDate and instantOf down their C library paths.
    return CalendarZone(nullptr);
}

std::optional<CalendarZone> CalendarZone::named(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    // A null result means the zone database holds no zone by that name.
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str());
    if (!zone)
        return std::nullopt;
    return CalendarZone(zone);
}

year_month_day CalendarZone::localDate(sys_seconds instant) const
{
    const time_t t = static_cast<time_t>(instant.time_since_epoch().count());
    if (m_zone) {
        const icaltimetype local = icaltime_from_timet_with_zone(t, 0, m_zone);
        return dateOf(local.year, local.month, local.day);
    }
    std::tm tm {};
    localtime_r(&t, &tm);
    return dateOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

sys_seconds CalendarZone::instantOf(year_month_day date, seconds timeOfDay) const
{
    // The time of day is split into clock fields; for example, 37230 seconds gives 10:20:30.
    const int secs = static_cast<int>(timeOfDay.count());
    if (m_zone) {
        icaltimetype local = icaltime_null_time();
        local.year = static_cast<int>(date.year());
        local.month = static_cast<int>(static_cast<unsigned>(date.month()));
        local.day = static_cast<int>(static_cast<unsigned>(date.day()));
        local.hour = secs / 3600;
        local.minute = secs / 60 % 60;
        local.second = secs % 60;
        // The zone is also set on the local time itself, alongside being passed to the conversion.
        local.zone = m_zone;
        return sys_seconds { seconds { icaltime_as_timet_with_zone(local, m_zone) } };
    }
    std::tm tm {};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = secs / 3600;
    tm.tm_min = secs / 60 % 60;
    tm.tm_sec = secs % 60;
    // A value of -1 lets mktime decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return sys_seconds { seconds { std::mktime(&tm) } };
}

} // namespace pluvane::events
