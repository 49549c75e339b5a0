#include "Sun.h"

#include "Instant.h"
#include "Nutation.h"
#include "Vsop87dEarth.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace pluvane::almanac {

namespace {

// The leading terms of the same series, as Meeus, Astronomical Algorithms,
// appendix III keeps them: within about 1″ of the full series, and some
// twenty times cheaper, they bring a crossing to within some 20 s before
// the full series refines it.
//
// A periodic term A·cos(B + C·τ): A in 1e-8 rad (or AU), B in radians, C in
// radians per Julian millennium.
struct VsopTerm {
    double a, b, c;
};

constexpr std::array<VsopTerm, 64> l0 { {
    { 175347046, 0, 0 },
    { 3341656, 4.6692568, 6283.0758500 },
    { 34894, 4.62610, 12566.15170 },
    { 3497, 2.7441, 5753.3849 },
    { 3418, 2.8289, 3.5231 },
    { 3136, 3.6277, 77713.7715 },
    { 2676, 4.4181, 7860.4194 },
    { 2343, 6.1352, 3930.2097 },
    { 1324, 0.7425, 11506.7698 },
    { 1273, 2.0371, 529.6910 },
    { 1199, 1.1096, 1577.3435 },
    { 990, 5.233, 5884.927 },
    { 902, 2.045, 26.298 },
    { 857, 3.508, 398.149 },
    { 780, 1.179, 5223.694 },
    { 753, 2.533, 5507.553 },
    { 505, 4.583, 18849.228 },
    { 492, 4.205, 775.523 },
    { 357, 2.920, 0.067 },
    { 317, 5.849, 11790.629 },
    { 284, 1.899, 796.298 },
    { 271, 0.315, 10977.079 },
    { 243, 0.345, 5486.778 },
    { 206, 4.806, 2544.314 },
    { 205, 1.869, 5573.143 },
    { 202, 2.458, 6069.777 },
    { 156, 0.833, 213.299 },
    { 132, 3.411, 2942.463 },
    { 126, 1.083, 20.775 },
    { 115, 0.645, 0.980 },
    { 103, 0.636, 4694.003 },
    { 102, 0.976, 15720.839 },
    { 102, 4.267, 7.114 },
    { 99, 6.21, 2146.17 },
    { 98, 0.68, 155.42 },
    { 86, 5.98, 161000.69 },
    { 85, 1.30, 6275.96 },
    { 85, 3.67, 71430.70 },
    { 80, 1.81, 17260.15 },
    { 79, 3.04, 12036.46 },
    { 75, 1.76, 5088.63 },
    { 74, 3.50, 3154.69 },
    { 74, 4.68, 801.82 },
    { 70, 0.83, 9437.76 },
    { 62, 3.98, 8827.39 },
    { 61, 1.82, 7084.90 },
    { 57, 2.78, 6286.60 },
    { 56, 4.39, 14143.50 },
    { 56, 3.47, 6279.55 },
    { 52, 0.19, 12139.55 },
    { 52, 1.33, 1748.02 },
    { 51, 0.28, 5856.48 },
    { 49, 0.49, 1194.45 },
    { 41, 5.37, 8429.24 },
    { 41, 2.40, 19651.05 },
    { 39, 6.17, 10447.39 },
    { 37, 6.04, 10213.29 },
    { 37, 2.57, 1059.38 },
    { 36, 1.71, 2352.87 },
    { 36, 1.78, 6812.77 },
    { 33, 0.59, 17789.85 },
    { 30, 0.44, 83996.85 },
    { 30, 2.74, 1349.87 },
    { 25, 3.16, 4690.48 },
} };

constexpr std::array<VsopTerm, 34> l1 { {
    { 628331966747, 0, 0 },
    { 206059, 2.678235, 6283.07585 },
    { 4303, 2.6351, 12566.1517 },
    { 425, 1.590, 3.523 },
    { 119, 5.796, 26.298 },
    { 109, 2.966, 1577.344 },
    { 93, 2.59, 18849.23 },
    { 72, 1.14, 529.69 },
    { 68, 1.87, 398.15 },
    { 67, 4.41, 5507.55 },
    { 59, 2.89, 5223.69 },
    { 56, 2.17, 155.42 },
    { 45, 0.40, 796.30 },
    { 36, 0.47, 775.52 },
    { 29, 2.65, 7.11 },
    { 21, 5.34, 0.98 },
    { 19, 1.85, 5486.78 },
    { 19, 4.97, 213.30 },
    { 17, 2.99, 6275.96 },
    { 16, 0.03, 2544.31 },
    { 16, 1.43, 2146.17 },
    { 15, 1.21, 10977.08 },
    { 12, 2.83, 1748.02 },
    { 12, 3.26, 5088.63 },
    { 12, 5.27, 1194.45 },
    { 12, 2.08, 4694.00 },
    { 11, 0.77, 553.57 },
    { 10, 1.30, 6286.60 },
    { 10, 4.24, 1349.87 },
    { 9, 2.70, 242.73 },
    { 9, 5.64, 951.72 },
    { 8, 5.30, 2352.87 },
    { 6, 2.65, 9437.76 },
    { 6, 4.67, 4690.48 },
} };

constexpr std::array<VsopTerm, 20> l2 { {
    { 52919, 0, 0 },
    { 8720, 1.0721, 6283.0758 },
    { 309, 0.867, 12566.152 },
    { 27, 0.05, 3.52 },
    { 16, 5.19, 26.30 },
    { 16, 3.68, 155.42 },
    { 10, 0.76, 18849.23 },
    { 9, 2.06, 77713.77 },
    { 7, 0.83, 775.52 },
    { 5, 4.66, 1577.34 },
    { 4, 1.03, 7.11 },
    { 4, 3.44, 5573.14 },
    { 3, 5.14, 796.30 },
    { 3, 6.05, 5507.55 },
    { 3, 1.19, 242.73 },
    { 3, 6.12, 529.69 },
    { 3, 0.31, 398.15 },
    { 3, 2.28, 553.57 },
    { 2, 4.38, 5223.69 },
    { 2, 3.75, 0.98 },
} };

constexpr std::array<VsopTerm, 7> l3 { {
    { 289, 5.844, 6283.076 },
    { 35, 0, 0 },
    { 17, 5.49, 12566.15 },
    { 3, 5.20, 155.42 },
    { 1, 4.72, 3.52 },
    { 1, 5.30, 18849.23 },
    { 1, 5.97, 242.73 },
} };

constexpr std::array<VsopTerm, 3> l4 { {
    { 114, 3.142, 0 },
    { 8, 4.13, 6283.08 },
    { 1, 3.84, 12566.15 },
} };

constexpr std::array<VsopTerm, 1> l5 { { { 1, 3.14, 0 } } };

// The radius vector enters only the aberration (20.5″/R), where the leading
// terms are far more than enough.
constexpr std::array<VsopTerm, 4> r0 { {
    { 100013989, 0, 0 },
    { 1670700, 3.0984635, 6283.07585 },
    { 13956, 3.05525, 12566.1517 },
    { 3084, 5.1985, 77713.7715 },
} };

constexpr std::array<VsopTerm, 2> r1 { { { 103019, 1.10749, 6283.07585 }, { 1721, 1.0644, 12566.1517 } } };

double series(std::span<const VsopTerm> terms, double tau)
{
    double sum = 0.0;
    for (const VsopTerm& term : terms)
        sum += term.a * std::cos(term.b + term.c * tau);
    return sum;
}

// The full series of one coordinate: Σ τ^n·(Σ A·cos(B + C·τ)).
double series(std::span<const std::span<const vsop87d::Term>> powers, double tau)
{
    double sum = 0.0;
    for (std::size_t n = powers.size(); n-- > 0;) {
        double terms = 0.0;
        for (const vsop87d::Term& term : powers[n])
            terms += term.a * std::cos(term.b + term.c * tau);
        sum = sum * tau + terms;
    }
    return sum;
}

double normalized(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

double millennia(double jde)
{
    return (jde - j2000) / 365250.0;
}

// Nutation and aberration, in arcseconds, on the geometric longitude.
double apparentArcsec(double jde, double radius)
{
    return nutationInLongitudeArcsec(jde) - 20.4898 / radius;
}

// The truncated series' apparent longitude, for bracketing a crossing.
double coarseApparentLongitude(double jde)
{
    const double tau = millennia(jde);
    const double earthLongitude
        = (series(l0, tau)
              + tau
                  * (series(l1, tau)
                      + tau
                          * (series(l2, tau)
                              + tau * (series(l3, tau) + tau * (series(l4, tau) + tau * series(l5, tau))))))
        * 1e-8;
    const double radius = (series(r0, tau) + tau * series(r1, tau)) * 1e-8;
    const double geometric = earthLongitude * degreesPerRadian + 180.0;
    return normalized(geometric + (-0.09033 + apparentArcsec(jde, radius)) / 3600.0);
}

// How far the longitude must still go to reach `degrees`, in (−180, 180].
double behind(double degrees, double longitude)
{
    return std::remainder(degrees - longitude, 360.0);
}

} // namespace

EarthPosition earthHeliocentric(double jde)
{
    const double tau = millennia(jde);
    return { series(vsop87d::longitude(), tau), series(vsop87d::latitude(), tau), series(vsop87d::radius(), tau) };
}

double sunApparentLongitude(double jde)
{
    const EarthPosition earth = earthHeliocentric(jde);
    // The sun's geometric longitude and latitude seen from the Earth.
    const double longitude = earth.longitude * degreesPerRadian + 180.0;
    const double latitude = -earth.latitude;
    // VSOP87's dynamical ecliptic and equinox to FK5 (Meeus 32.3).
    const double centuries = (jde - j2000) / 36525.0;
    const double shifted = (longitude - 1.397 * centuries - 0.00031 * centuries * centuries) / degreesPerRadian;
    const double fk5 = -0.09033 + 0.03916 * (std::cos(shifted) + std::sin(shifted)) * std::tan(latitude);
    return normalized(longitude + (fk5 + apparentArcsec(jde, earth.radius)) / 3600.0);
}

double sunLongitudeCrossing(double degrees, double guessJde)
{
    // The truncated series first: the sun moves about 360/365.2422 degrees a
    // day, and Newton's steps on that slope bring the crossing to within a
    // millisecond of that series in three or four rounds.
    constexpr double degreesPerDay = 360.0 / 365.2422;
    double jde = guessJde;
    for (int round = 0; round < 10; ++round) {
        const double step = behind(degrees, coarseApparentLongitude(jde)) / degreesPerDay;
        jde += step;
        if (std::abs(step) < 1e-7)
            break;
    }
    // Then one step of the full series, some 20 s away at most, on the
    // sun's rate there: the truncated terms change that rate by a few parts
    // in 100,000, so the step lands within a millisecond. The full
    // series costs about twenty of the truncated ones; one evaluation of it
    // is what a crossing pays.
    constexpr double halfSpan = 0.01;
    const double rate
        = behind(coarseApparentLongitude(jde + halfSpan), coarseApparentLongitude(jde - halfSpan)) / (2.0 * halfSpan);
    return jde + behind(degrees, sunApparentLongitude(jde)) / rate;
}

} // namespace pluvane::almanac
