/*
 * Finds the TT instant of a moon phase from a lunation number: a mean instant growing with k, then
 * periodic corrections from the arguments of the sun and moon, one set for new and full moons and
 * another for quarters, then a further term and the planetary terms shared by all phases.
 * lunationNear inverts only the mean part, so its answer is the nearest mean lunation.
 */
#include "MoonPhases.h"

#include <array>
#include <cmath>
#include <numbers>

namespace pluvane::almanac {

namespace {

constexpr double meanLunation = 29.530588861;
// The instant k = 0 maps to before any correction.
constexpr double epochJde = 2451550.09766;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The planetary arguments A1..A14 as (phase, rate per lunation, amplitude).
struct Planetary {
    double phase, rate, amplitude;
};

// Each entry adds amplitude × sin(phase + rate × k) days, angles in degrees.
constexpr std::array<Planetary, 13> planetary { {
    { 251.88, 0.016321, 0.000165 },
    { 251.83, 26.651886, 0.000164 },
    { 349.42, 36.412478, 0.000126 },
    { 84.66, 18.206239, 0.000110 },
    { 141.74, 53.303771, 0.000062 },
    { 207.14, 2.453732, 0.000060 },
    { 154.84, 7.306860, 0.000056 },
    { 34.52, 27.261239, 0.000047 },
    { 207.19, 0.121824, 0.000042 },
    { 291.34, 1.844379, 0.000040 },
    { 161.72, 24.198154, 0.000037 },
    { 239.56, 25.513099, 0.000035 },
    { 331.55, 3.592518, 0.000023 },
} };

struct Arguments {
    double e, m, mp, f, omega;
};

double newOrFullCorrection(const Arguments& a, bool full)
{
    const double e = a.e, m = a.m, mp = a.mp, f = a.f;
    // Only these seven coefficients differ between new and full moon; every later term is shared.
    const double c[] = { full ? -0.40614 : -0.40720, full ? 0.17302 : 0.17241, full ? 0.01614 : 0.01608,
        full ? 0.01043 : 0.01039, full ? 0.00734 : 0.00739, full ? -0.00515 : -0.00514, full ? 0.00209 : 0.00208 };
    return c[0] * std::sin(mp) + c[1] * e * std::sin(m) + c[2] * std::sin(2 * mp) + c[3] * std::sin(2 * f)
        + c[4] * e * std::sin(mp - m) + c[5] * e * std::sin(mp + m) + c[6] * e * e * std::sin(2 * m)
        - 0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f) + 0.00056 * e * std::sin(2 * mp + m)
        - 0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f) + 0.00038 * e * std::sin(m - 2 * f)
        - 0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(a.omega) - 0.00007 * std::sin(mp + 2 * m)
        + 0.00004 * std::sin(2 * mp - 2 * f) + 0.00004 * std::sin(3 * m) + 0.00003 * std::sin(mp + m - 2 * f)
        + 0.00003 * std::sin(2 * mp + 2 * f) - 0.00003 * std::sin(mp + m + 2 * f) + 0.00003 * std::sin(mp - m + 2 * f)
        - 0.00002 * std::sin(mp - m - 2 * f) - 0.00002 * std::sin(3 * mp + m) + 0.00002 * std::sin(4 * mp);
}

double quarterCorrection(const Arguments& a, bool first)
{
    const double e = a.e, m = a.m, mp = a.mp, f = a.f;
    const double sum = -0.62801 * std::sin(mp) + 0.17172 * e * std::sin(m) - 0.01183 * e * std::sin(mp + m)
        + 0.00862 * std::sin(2 * mp) + 0.00804 * std::sin(2 * f) + 0.00454 * e * std::sin(mp - m)
        + 0.00204 * e * e * std::sin(2 * m) - 0.00180 * std::sin(mp - 2 * f) - 0.00070 * std::sin(mp + 2 * f)
        - 0.00040 * std::sin(3 * mp) - 0.00034 * e * std::sin(2 * mp - m) + 0.00032 * e * std::sin(m + 2 * f)
        + 0.00032 * e * std::sin(m - 2 * f) - 0.00028 * e * e * std::sin(mp + 2 * m)
        + 0.00027 * e * std::sin(2 * mp + m) - 0.00017 * std::sin(a.omega) - 0.00005 * std::sin(mp - m - 2 * f)
        + 0.00004 * std::sin(2 * mp + 2 * f) - 0.00004 * std::sin(mp + m + 2 * f) + 0.00004 * std::sin(mp - 2 * m)
        + 0.00003 * std::sin(mp + m - 2 * f) + 0.00003 * std::sin(3 * m) + 0.00002 * std::sin(2 * mp - 2 * f)
        + 0.00002 * std::sin(mp - m + 2 * f) - 0.00002 * std::sin(3 * mp + m);
    // w is the only part that tells the quarters apart; it is added after the shared sum.
    const double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mp) - 0.00002 * std::cos(mp - m)
        + 0.00002 * std::cos(mp + m) + 0.00002 * std::cos(2 * f);
    return sum + (first ? w : -w);
}

} // namespace

double moonPhaseJde(long lunation, MoonPhase phase)
{
    // Quarters step k by 0.25 through the phase's enum value: lunation 3 with Full (value 2) gives
    // k = 3.5.
    const double k = static_cast<double>(lunation) + 0.25 * static_cast<int>(phase);
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // The mean instant: k lunations after epochJde plus small terms in t.
    double jde = epochJde + meanLunation * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    Arguments a;
    // e multiplies many of the correction terms that use m.
    a.e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    a.m = radians(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
    a.mp = radians(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
    a.f = radians(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
    a.omega = radians(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
    switch (phase) {
    case MoonPhase::New:
    case MoonPhase::Full:
        jde += newOrFullCorrection(a, phase == MoonPhase::Full);
        break;
    case MoonPhase::FirstQuarter:
    case MoonPhase::LastQuarter:
        jde += quarterCorrection(a, phase == MoonPhase::FirstQuarter);
        break;
    }
    // This term and the planetary loop apply to every phase alike.
    jde += 0.000325 * std::sin(radians(299.77 + 0.107408 * k - 0.009173 * t2));
    for (const Planetary& p : planetary)
        jde += p.amplitude * std::sin(radians(p.phase + p.rate * k));
    return jde;
}

long lunationNear(double jde)
{
    // Example: jde = epochJde + 2.6 × meanLunation gives lround(2.6) = 3; the corrections are
    // ignored, so a phase near a lunation boundary may be given its neighbour, which is why the
    // almanac's callers search one lunation either side.
    return std::lround((jde - epochJde) / meanLunation);
}

} // namespace pluvane::almanac
