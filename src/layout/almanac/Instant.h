#pragma once

#include <chrono>
#include <cmath>

namespace pluvane::almanac {

// Instants are Julian Days. The ephemerides run in Terrestrial Time (JDE);
// calendar days are Japan Standard Time, UT + 9 h.

inline constexpr double j2000 = 2451545.0;
inline constexpr double unixEpochJd = 2440587.5; // 1970-01-01 0h UT

// The Julian Day (UT) of the Terrestrial-Time instant jde.
double universalFromTerrestrial(double jde);

// The Terrestrial-Time Julian Day of the UT instant jd.
double terrestrialFromUniversal(double jd);

// The JST calendar day holding the UT instant jd.
inline std::chrono::sys_days japanDay(double jd)
{
    return std::chrono::sys_days { std::chrono::days { static_cast<int>(std::floor(jd + 9.0 / 24.0 - unixEpochJd)) } };
}

// The UT Julian Day at which the JST day begins.
inline double japanMidnight(std::chrono::sys_days day)
{
    return static_cast<double>(day.time_since_epoch().count()) + unixEpochJd - 9.0 / 24.0;
}

} // namespace pluvane::almanac
