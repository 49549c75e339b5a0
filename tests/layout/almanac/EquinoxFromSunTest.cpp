#include "layout/Equinox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace pluvane;

// equinox-days-1948-2150.csv holds the days the holiday engine gave before
// its equinoxes came from the almanac's sun (Meeus's chapter 27 mean
// equinoxes and periodic terms). The new sun must name the same days.
TEST(EquinoxFromSun, KeepsEveryDayFrom1948To2150)
{
    std::ifstream in(PLUVANE_TEST_DATA_DIR "/equinox-days-1948-2150.csv");
    ASSERT_TRUE(in) << "equinox-days-1948-2150.csv";
    std::string line;
    int years = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        int year = 0, march = 0, september = 0;
        char comma = 0;
        row >> year >> comma >> march >> comma >> september;
        EXPECT_EQ(equinoxDayInJapan(year, Equinox::March), march) << year;
        EXPECT_EQ(equinoxDayInJapan(year, Equinox::September), september) << year;
        ++years;
    }
    EXPECT_EQ(years, 2150 - 1948 + 1);
}
