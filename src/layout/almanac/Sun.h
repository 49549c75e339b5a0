#pragma once

namespace pluvane::almanac {

// The Earth's heliocentric position at jde (Terrestrial Time, which VSOP87's
// TDB follows to within 2 ms) in the ecliptic and equinox of date: the
// complete VSOP87D series. Longitude and latitude in radians, the longitude
// not reduced to a turn; radius in AU.
struct EarthPosition {
    double longitude, latitude, radius;
};
EarthPosition earthHeliocentric(double jde);

// The sun's apparent geocentric ecliptic longitude, in degrees [0, 360), at
// jde (Terrestrial Time): the complete VSOP87D series, turned to the FK5
// frame, with the IAU 1980 nutation and aberration (Meeus, Astronomical
// Algorithms, chapters 25 and 32).
double sunApparentLongitude(double jde);

// The instant (Terrestrial Time) at which the sun's apparent longitude
// reaches `degrees`, nearest to the guess jde (within a few days of it).
// The truncated series of Meeus's appendix brackets it and the complete
// series refines it, to within a millisecond of the complete series' own
// crossing.
double sunLongitudeCrossing(double degrees, double guessJde);

} // namespace pluvane::almanac
