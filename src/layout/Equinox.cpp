#include "Equinox.h"

#include "almanac/Instant.h"
#include "almanac/Sun.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace pluvane {

// The instant is the almanac's: the sun's apparent longitude by VSOP87 with
// nutation and aberration, turned from Terrestrial Time to UT by its ΔT.

namespace {

int workedOutDay(int year, Equinox which)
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
    // A day costs tens of microseconds of the sun's series and every make
    // with holidays asks for the year's two again, so each is worked out once
    // and kept; 0 is not yet known. Any thread may ask: a day is the same
    // whoever works it out.
    constexpr int lastKept = 2500;
    static std::array<std::atomic<std::int8_t>, 2 * (lastKept + 1)> kept {};
    if (year < 0 || year > lastKept)
        return workedOutDay(year, which);
    std::atomic<std::int8_t>& slot = kept[static_cast<std::size_t>(2 * year + (which == Equinox::March ? 0 : 1))];
    int day = slot.load(std::memory_order_relaxed);
    if (day == 0) {
        day = workedOutDay(year, which);
        slot.store(static_cast<std::int8_t>(day), std::memory_order_relaxed);
    }
    return day;
}

} // namespace pluvane
