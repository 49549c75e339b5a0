#pragma once

namespace pluvane::almanac {

// The sun's apparent geocentric ecliptic longitude, in degrees [0, 360), at
// jde (Terrestrial Time): the Earth's heliocentric longitude by the VSOP87
// terms Meeus, Astronomical Algorithms, appendix III keeps, turned to the
// FK5 frame, with nutation and aberration (chapter 25's higher accuracy).
// The truncated series put a crossing within about 21 s of the full VSOP87
// over 1900..2100 (measured against PyEphem).
double sunApparentLongitude(double jde);

// The instant (Terrestrial Time) at which the sun's apparent longitude
// reaches `degrees`, nearest to the guess jde (within a few days of it).
double sunLongitudeCrossing(double degrees, double guessJde);

} // namespace pluvane::almanac
