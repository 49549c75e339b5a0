#pragma once

namespace pluvane::almanac {

// The nutation in longitude Δψ, in arcseconds, at jde (Terrestrial Time):
// the IAU 1980 series as Meeus, Astronomical Algorithms, table 22.A gives it.
double nutationInLongitudeArcsec(double jde);

} // namespace pluvane::almanac
