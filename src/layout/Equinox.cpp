#include "Equinox.h"

#include "almanac/Instant.h"
#include "almanac/Sun.h"

#include <chrono>

namespace pluvane {

// The instant is the almanac's: the sun's apparent longitude by VSOP87 with
// nutation and aberration, turned from Terrestrial Time to UT by its ΔT.

namespace {

int computedEquinoxDay(int year, Equinox which)
{
    const unsigned month = which == Equinox::March ? 3 : 9;
    using namespace std::chrono;
    const sys_days firstOfMonth { std::chrono::year { year } / std::chrono::month { month } / 1 };
    // The 20th of the month at noon in Japan is within three days of either
    // equinox over the whole range.
    const double guessJde = almanac::terrestrialFromUniversal(almanac::japanMidnight(firstOfMonth + days { 19 }) + 0.5);
    const double jde = almanac::sunLongitudeCrossing(which == Equinox::March ? 0.0 : 180.0, guessJde);
    const sys_days day = almanac::japanDay(almanac::universalFromTerrestrial(jde));
    return static_cast<int>((day - firstOfMonth).count()) + 1;
}

} // namespace

int equinoxDayInJapan(int year, Equinox which)
{
    // A year's pages ask for the same two days once a month; the sun's
    // position is worked out once for each.
    struct Known {
        int year = 0;
        int day = 0;
    };
    thread_local Known known[2];
    Known& k = known[which == Equinox::March ? 0 : 1];
    if (k.year != year)
        k = { year, computedEquinoxDay(year, which) };
    return k.day;
}

} // namespace pluvane
