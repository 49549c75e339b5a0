#include "layout/almanac/Vsop87dEarth.h"
#include "layout/almanac/Sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace pluvane::almanac;

// The Earth's series against what the VSOP87 distribution itself publishes:
// the opening lines of every series of VSOP87D.ear, and the distribution's
// check file vsop87.chk.

namespace {

std::span<const std::span<const vsop87d::Term>> variable(int number)
{
    return number == 1 ? vsop87d::longitude() : number == 2 ? vsop87d::latitude() : vsop87d::radius();
}

} // namespace

TEST(Vsop87dEarth, HoldsThePublishedFileTermForTerm)
{
    // Each header of the file names the variable (1 L, 2 B, 3 R), the power
    // of τ and the number of terms; the lines after it are its first terms,
    // whose last three numbers are A, B and C.
    std::ifstream in(PLUVANE_TEST_DATA_DIR "/vsop87d-earth-excerpt.txt");
    ASSERT_TRUE(in) << "vsop87d-earth-excerpt.txt";
    std::string line;
    std::span<const vsop87d::Term> series;
    std::size_t index = 0;
    int headers = 0;
    std::string where;
    while (std::getline(in, line)) {
        if (line.find("VSOP87 VERSION D4    EARTH") != std::string::npos) {
            ASSERT_GE(line.size(), 70u);
            const int number = line[41] - '0';
            const auto power = static_cast<std::size_t>(line[59] - '0');
            const std::size_t count = std::stoul(line.substr(60, 7));
            where = "variable " + std::to_string(number) + " power " + std::to_string(power);
            ASSERT_LT(power, variable(number).size()) << where;
            series = variable(number)[power];
            EXPECT_EQ(series.size(), count) << where;
            index = 0;
            ++headers;
            continue;
        }
        std::istringstream fields(line);
        std::vector<double> numbers;
        for (std::string field; fields >> field;)
            numbers.push_back(std::stod(field));
        ASSERT_GE(numbers.size(), 3u) << line;
        ASSERT_LT(index, series.size()) << where;
        const vsop87d::Term& term = series[index];
        EXPECT_DOUBLE_EQ(term.a, numbers[numbers.size() - 3]) << where << " term " << index + 1;
        EXPECT_DOUBLE_EQ(term.b, numbers[numbers.size() - 2]) << where << " term " << index + 1;
        EXPECT_DOUBLE_EQ(term.c, numbers[numbers.size() - 1]) << where << " term " << index + 1;
        ++index;
    }
    EXPECT_EQ(headers, 6 + 5 + 6);
}

struct CheckedPosition {
    double jde;                         // TDB
    double longitude, latitude, radius; // rad, rad, AU, to 1e-10
};

class Vsop87Check : public ::testing::TestWithParam<CheckedPosition> {};

TEST_P(Vsop87Check, AgreesToTheLastPrintedDigit)
{
    const CheckedPosition c = GetParam();
    const EarthPosition earth = earthHeliocentric(c.jde);
    const double turn = 2.0 * std::numbers::pi;
    const double longitude = earth.longitude - std::floor(earth.longitude / turn) * turn;
    EXPECT_NEAR(longitude, c.longitude, 1e-10);
    EXPECT_NEAR(earth.latitude, c.latitude, 1e-10);
    EXPECT_NEAR(earth.radius, c.radius, 1e-10);
}

// vsop87.chk, "VSOP87D EARTH": the full series at ten dates, 2000 back to 1100.
INSTANTIATE_TEST_SUITE_P(CheckFile, Vsop87Check,
    ::testing::Values(CheckedPosition { 2451545.0, 1.7519238681, -0.0000039656, 0.9833276819 },
        CheckedPosition { 2415020.0, 1.7391225563, -0.0000005679, 0.9832689778 },
        CheckedPosition { 2378495.0, 1.7262638916, 0.0000002083, 0.9832274321 },
        CheckedPosition { 2341970.0, 1.7134419105, 0.0000025051, 0.9831498441 },
        CheckedPosition { 2305445.0, 1.7006065938, -0.0000016359, 0.9831254376 },
        CheckedPosition { 2268920.0, 1.6877624960, -0.0000020340, 0.9830816756 },
        CheckedPosition { 2232395.0, 1.6750110961, 0.0000037879, 0.9830754409 },
        CheckedPosition { 2195870.0, 1.6622048657, 0.0000015133, 0.9830942385 },
        CheckedPosition { 2159345.0, 1.6495143197, -0.0000013003, 0.9830440397 },
        CheckedPosition { 2122820.0, 1.6367193623, -0.0000031292, 0.9830331815 }));

struct Crossing {
    double degrees;
    double guessJde;
};

class SunCrossing : public ::testing::TestWithParam<Crossing> {};

TEST_P(SunCrossing, LandsOnTheFullSeries)
{
    // The truncated series alone stops up to about 1″ (20 s) away; the
    // refinement must land on the complete series' own crossing, within
    // 0.0001″ (2.4 ms).
    const Crossing c = GetParam();
    const double jde = sunLongitudeCrossing(c.degrees, c.guessJde);
    EXPECT_LT(std::abs(jde - c.guessJde), 3.0);
    const double missArcsec = std::remainder(sunApparentLongitude(jde) - c.degrees, 360.0) * 3600.0;
    EXPECT_LT(std::abs(missArcsec), 1e-4) << "JDE " << jde;
}

// Spring 2027, summer 1900, winter 2100, 立春 2033 (the year-2033 problem),
// and 秋分 2150 (the end of the holiday range).
INSTANTIATE_TEST_SUITE_P(Terms, SunCrossing,
    ::testing::Values(Crossing { 0.0, 2461486.0 }, Crossing { 90.0, 2415192.0 }, Crossing { 270.0, 2488424.0 },
        Crossing { 315.0, 2463632.0 }, Crossing { 180.0, 2506597.0 }));
