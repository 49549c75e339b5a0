/*
 * Picks ΔT for year y from the first branch whose upper bound y falls below, each a polynomial in
 * years from its own origin, with the long-term parabola before 1800 and from 2150.
 */
#include "DeltaT.h"

namespace pluvane::almanac {

// Only the pieces from 1800 on are kept: the almanac answers for 1873..2500.
// Before 1800 the long-term parabola stands in.
double deltaTSeconds(double y)
{
    // u counts centuries from 1820; at y = 2050 it is 2.3, giving 32 × 5.29 − 20 = 149.28 s.
    const double u = (y - 1820.0) / 100.0;
    const double longTerm = -20.0 + 32.0 * u * u;
    if (y < 1800.0)
        return longTerm;
    if (y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t - 0.00037436 * t * t * t * t
            + 0.0000121272 * t * t * t * t * t - 0.0000001699 * t * t * t * t * t * t
            + 0.000000000875 * t * t * t * t * t * t * t;
    }
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * t * t * t * t
            + t * t * t * t * t / 233174.0;
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    // This piece is centred on 1950 though it starts at 1941, so t runs from −9 to 11.
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t
            + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    // The blend meets the parabola at 2150 with no step; at 2050 it gives 149.28 − 56.28 = 93.0 s,
    // as the piece before it does.
    if (y < 2150.0)
        return longTerm - 0.5628 * (2150.0 - y);
    return longTerm;
}

} // namespace pluvane::almanac
