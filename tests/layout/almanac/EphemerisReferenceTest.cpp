#include "layout/almanac/Instant.h"
#include "layout/almanac/LunarCalendar.h"
#include "layout/almanac/MoonPhases.h"
#include "layout/almanac/Sun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace pluvane::almanac;
using namespace std::chrono;

// The instants of PyEphem (libastro), an ephemeris independent of ours, for
// every moon phase and 15° solar term of 1900..2100. The file is made by
// scripts/almanac-reference.py; that script re-runs these tests against a
// fresh PyEphem run when PyEphem is installed (ctest -R almanac.pyephem_live).

namespace {

struct Instant {
    std::string body;
    int angle;
    double jdUt;
    double deltaT; // PyEphem's TT − UT, seconds
};

std::vector<Instant> readReference()
{
    const char* live = std::getenv("PLUVANE_ALMANAC_REFERENCE");
    const std::string path = live ? live : PLUVANE_TEST_DATA_DIR "/almanac-pyephem-1900-2100.csv";
    std::ifstream in(path);
    std::vector<Instant> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("body"))
            continue;
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream row(line);
        Instant i;
        row >> i.body >> i.angle >> i.jdUt >> i.deltaT;
        rows.push_back(i);
    }
    return rows;
}

// Our instant (Terrestrial Time) for the reference's.
double ourJde(const Instant& ref)
{
    const double refJde = ref.jdUt + ref.deltaT / 86400.0;
    if (ref.body == "sun")
        return sunLongitudeCrossing(ref.angle, refJde);
    const auto phase = static_cast<MoonPhase>(ref.angle / 90);
    return moonPhaseJde(lunationNear(refJde - ref.angle / 90 * 7.3826), phase);
}

struct Worst {
    double ephemeris = 0; // seconds, both in Terrestrial Time
    double universal = 0; // seconds, each with its own ΔT
    std::string where;
};

} // namespace

class EphemerisReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() { reference = new std::vector<Instant>(readReference()); }
    static void TearDownTestSuite()
    {
        delete reference;
        reference = nullptr;
    }
    static std::vector<Instant>* reference;
};

std::vector<Instant>* EphemerisReference::reference = nullptr;

TEST_F(EphemerisReference, InstantsAgreeOverTwoCenturies)
{
    // 201 years: about 2486 lunations of four phases and 4824 solar terms.
    ASSERT_GT(reference->size(), 14700u);
    Worst sun, moon;
    for (const Instant& ref : *reference) {
        const double jde = ourJde(ref);
        const double ephemeris = (jde - (ref.jdUt + ref.deltaT / 86400.0)) * 86400.0;
        const double universal = (universalFromTerrestrial(jde) - ref.jdUt) * 86400.0;
        Worst& w = ref.body == "sun" ? sun : moon;
        if (std::abs(ephemeris) > std::abs(w.ephemeris)) {
            w.ephemeris = ephemeris;
            w.where = ref.body + " " + std::to_string(ref.angle) + " at JD " + std::to_string(ref.jdUt);
        }
        if (std::abs(universal) > std::abs(w.universal))
            w.universal = universal;
    }
    std::cout << "sun: largest difference " << sun.ephemeris << " s (TT), " << sun.universal << " s (UT) at "
              << sun.where << "\nmoon: largest difference " << moon.ephemeris << " s (TT), " << moon.universal
              << " s (UT) at " << moon.where << "\n";
    // The sun's spread is PyEphem's own (its VSOP87 is truncated; ours, the
    // complete series, measured 12.2 s at most, the truncated one 21 s); the
    // moon's is Meeus's chapter 49 against ELP (18.9 s).
    EXPECT_LT(std::abs(sun.ephemeris), 15.0) << sun.where;
    EXPECT_LT(std::abs(moon.ephemeris), 25.0) << moon.where;
}

TEST_F(EphemerisReference, DaysInJapanAgreeExceptAtMidnight)
{
    // A day may differ only where the reference instant is closer to a JST
    // midnight than the two instants are apart.
    int nearMidnight = 0;
    for (const Instant& ref : *reference) {
        const double jd = universalFromTerrestrial(ourJde(ref));
        if (japanDay(jd) == japanDay(ref.jdUt))
            continue;
        const double midnight = japanMidnight(std::max(japanDay(jd), japanDay(ref.jdUt)));
        EXPECT_LE(std::abs(ref.jdUt - midnight), std::abs(jd - ref.jdUt) + 1e-9)
            << ref.body << " " << ref.angle << " JD " << ref.jdUt;
        std::cout << "differs at midnight: " << ref.body << " " << ref.angle << " JD " << std::to_string(ref.jdUt)
                  << " (" << (jd - ref.jdUt) * 86400.0 << " s)\n";
        ++nearMidnight;
    }
    EXPECT_LE(nearMidnight, 3);
}

TEST_F(EphemerisReference, NumberEveryLunarMonthAlike)
{
    // The lunisolar months of 1901..2100 from the reference's new moons and
    // principal terms against ours.
    std::vector<sys_days> newMoons;
    std::vector<PrincipalTermDay> principal;
    for (const Instant& ref : *reference) {
        if (ref.body == "moon" && ref.angle == 0)
            newMoons.push_back(japanDay(ref.jdUt));
        else if (ref.body == "sun" && ref.angle % 30 == 0)
            principal.push_back({ ref.angle, japanDay(ref.jdUt) });
    }
    const std::vector<LunarMonth> theirs = numberMonths(newMoons, principal);
    ASSERT_GT(theirs.size(), 2400u);
    const std::vector<LunarMonth> ours = lunarMonths(theirs.front().start, theirs.back().start);
    ASSERT_EQ(ours.size(), theirs.size());
    int leaps = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].start, theirs[i].start) << i;
        EXPECT_EQ(ours[i].number, theirs[i].number) << static_cast<int>(year_month_day { theirs[i].start }.year());
        EXPECT_EQ(ours[i].leap, theirs[i].leap) << static_cast<int>(year_month_day { theirs[i].start }.year());
        leaps += ours[i].leap;
    }
    // About seven leap months in nineteen years.
    EXPECT_GT(leaps, 70);
    EXPECT_LT(leaps, 76);
}
