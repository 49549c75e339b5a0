#pragma once

namespace pluvane::almanac {

// ΔT = TT − UT in seconds for the fractional year y, by the Espenak–Meeus
// polynomials (NASA Five Millennium Canon of Solar Eclipses, 2006). Used by
// every instant the almanac and the holiday engine compute.
double deltaTSeconds(double y);

} // namespace pluvane::almanac
