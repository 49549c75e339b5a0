#pragma once

#include <span>

namespace pluvane::almanac::vsop87d {

// A periodic term of VSOP87: A·cos(B + C·τ), τ in Julian millennia of TDB
// from J2000.
struct Term {
    double a, b, c;
};

// The Earth's complete VSOP87D series (ecliptic and equinox of date), by
// power of τ: longitude L0..L5 and latitude B0..B4 in radians, radius vector
// R0..R5 in AU.
std::span<const std::span<const Term>> longitude();
std::span<const std::span<const Term>> latitude();
std::span<const std::span<const Term>> radius();

} // namespace pluvane::almanac::vsop87d
