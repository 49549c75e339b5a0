#include "Equinox.h"

#include "almanac/Instant.h"
#include "almanac/Sun.h"

#include <chrono>

namespace pluvane {

// The instant is the almanac's: the sun's apparent longitude by VSOP87 with
// nutation and aberration, turned from Terrestrial Time to UT by its ΔT.

int equinoxDayInJapan(int year, Equinox which)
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

} // namespace pluvane
