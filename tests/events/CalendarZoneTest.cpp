#include "events/CalendarZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace pluvane::events;
using namespace std::chrono;

namespace {

// Sets TZ for the life of the object, as a user's environment would.
class TimeZoneVariable {
public:
    explicit TimeZoneVariable(const char* value)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", value, 1);
        ::tzset();
    }
    ~TimeZoneVariable()
    {
        if (m_old.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", m_old.c_str(), 1);
        ::tzset();
    }

private:
    std::string m_old;
};

year_month_day ymd(int y, unsigned m, unsigned d)
{
    return year { y } / month { m } / day { d };
}

} // namespace

// The calendar's day of an instant and the instant of a local time, by the
// time-zone database through libical and through the C library's TZ, which
// must agree, also on both sides of a change of clocks.
TEST(CalendarZone, AgreesWithTheEnvironmentsZone)
{
    const struct {
        const char* zone;
        const char* tz; // the same zone as a TZ value
        year_month_day date;
        int hour;
        long long utc; // seconds since 1970 of that local time, by Python's zoneinfo
    } cases[] = {
        { "Asia/Tokyo", "Asia/Tokyo", ymd(2027, 5, 1), 0, 1809097200 },
        { "Asia/Tokyo", "JST-9", ymd(2027, 5, 1), 8, 1809126000 },
        { "America/New_York", "America/New_York", ymd(2027, 3, 14), 1, 1805004000 },
        { "America/New_York", "America/New_York", ymd(2027, 3, 14), 3, 1805007600 },
        { "America/New_York", "EST5EDT,M3.2.0,M11.1.0", ymd(2027, 11, 7), 12, 1825606800 },
        { "Pacific/Auckland", "Pacific/Auckland", ymd(2027, 1, 1), 23, 1798797600 },
        { "UTC", "UTC0", ymd(1997, 9, 2), 9, 873190800 },
    };
    for (const auto& c : cases) {
        const auto named = CalendarZone::named(c.zone);
        ASSERT_TRUE(named) << c.zone;
        const TimeZoneVariable tz(c.tz);
        const CalendarZone environment = CalendarZone::environment();
        for (const CalendarZone* zone : { &*named, &environment }) {
            const sys_seconds instant = zone->instantOf(c.date, hours { c.hour });
            EXPECT_EQ(instant.time_since_epoch().count(), c.utc) << c.zone << ' ' << c.tz;
            EXPECT_EQ(zone->localDate(instant), c.date) << c.zone << ' ' << c.tz;
            const sys_seconds midnight = zone->instantOf(c.date, seconds { 0 });
            EXPECT_EQ(zone->localDate(midnight - seconds { 1 }), year_month_day { sys_days { c.date } - days { 1 } })
                << c.zone << ' ' << c.tz;
        }
    }
}

TEST(CalendarZone, KnowsOnlyTheDatabasesNames)
{
    for (const char* name : { "Asia/Tokyo", "Europe/Berlin", "UTC", "Japan" })
        EXPECT_TRUE(CalendarZone::named(name)) << name;
    for (const char* name : { "", "Mars/Olympus", "../../etc/passwd", "JST-9", "asia/tokyo" })
        EXPECT_FALSE(CalendarZone::named(name)) << name;
}
