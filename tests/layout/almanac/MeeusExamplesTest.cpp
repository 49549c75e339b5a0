#include "layout/almanac/DeltaT.h"
#include "layout/almanac/MoonPhases.h"
#include "layout/almanac/Nutation.h"
#include "layout/almanac/Sun.h"

#include <gtest/gtest.h>

using namespace pluvane::almanac;

// The worked examples of Jean Meeus, Astronomical Algorithms (2nd ed.).

TEST(MeeusExamples, NutationInLongitude)
{
    // Example 22.a: 1987 April 10, 0h TD.
    EXPECT_NEAR(nutationInLongitudeArcsec(2446895.5), -3.788, 0.001);
}

TEST(MeeusExamples, ApparentLongitudeOfTheSun)
{
    // Example 25.b: 1992 October 13, 0h TD. Worked with the truncated terms
    // of the book's appendix the example comes to 199°54′21.818″ (those
    // terms alone give that to 0.001″); the complete series lies 0.27″ lower,
    // at the 199°54′21.56″ quoted for the complete VSOP87.
    const double expected = 199.0 + 54.0 / 60.0 + 21.56 / 3600.0;
    EXPECT_NEAR(sunApparentLongitude(2448908.5), expected, 0.02 / 3600.0);
}

struct PhaseExample {
    long lunation;
    MoonPhase phase;
    double jde;
};

class MeeusMoonPhase : public ::testing::TestWithParam<PhaseExample> {};

TEST_P(MeeusMoonPhase, MatchesTheBook)
{
    const PhaseExample e = GetParam();
    EXPECT_NEAR(moonPhaseJde(e.lunation, e.phase), e.jde, 0.00001);
}

// Example 49.a: the new moon of 1977 February; 49.b: the last quarter of
// 2044 January.
INSTANTIATE_TEST_SUITE_P(Examples, MeeusMoonPhase,
    ::testing::Values(PhaseExample { -283, MoonPhase::New, 2443192.65118 },
        PhaseExample { 544, MoonPhase::LastQuarter, 2467636.49186 }));

TEST(MeeusExamples, DeltaTFollowsThePublishedPieces)
{
    // Values of the Espenak–Meeus polynomials at the start of their pieces,
    // and the smooth joins between them (within a second).
    EXPECT_NEAR(deltaTSeconds(1900.0), -2.79, 1e-9);
    EXPECT_NEAR(deltaTSeconds(1920.0), 21.20, 1e-9);
    EXPECT_NEAR(deltaTSeconds(2000.0), 63.86, 1e-9);
    for (double join : { 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0 })
        EXPECT_NEAR(deltaTSeconds(join - 1e-6), deltaTSeconds(join), 1.0) << join;
}
