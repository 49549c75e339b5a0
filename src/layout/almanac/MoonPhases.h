#pragma once

namespace pluvane::almanac {

enum class MoonPhase { New, FirstQuarter, Full, LastQuarter };

// The instant (Terrestrial Time, JDE) of the phase of lunation k, where
// k = 0 is the new moon of 2000-01-06 and each whole step is one lunation:
// Meeus, Astronomical Algorithms, chapter 49, with all its corrections.
double moonPhaseJde(long lunation, MoonPhase phase);

// The lunation whose new moon falls nearest the instant jde.
long lunationNear(double jde);

} // namespace pluvane::almanac
