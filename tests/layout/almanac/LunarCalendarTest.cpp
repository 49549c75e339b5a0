/*
 * Checks the lunisolar calendar against dates published in Japan: which leap month, if any, begins
 * in a year and on what day, the lunar date of chosen days, and the rokuyo of a lunar date. Leap
 * months come from lunarMonths over a whole year; single dates come from almanacDays over a
 * one-day range. Parametrised cases carry the expected values.
 */
#include "layout/almanac/LunarCalendar.h"
#include "layout/almanac/Almanac.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pluvane::almanac;
using namespace std::chrono;

namespace {

std::vector<LunarMonth> leapMonthsBeginningIn(int y)
{
    const sys_days first { year { y } / January / 1 };
    const sys_days last { year { y } / December / 31 };
    std::vector<LunarMonth> leaps;
    // The months returned can include one begun before January 1, so the start filter credits a
    // leap month only to the year in which it begins.
    for (const LunarMonth& m : lunarMonths(first, last))
        if (m.leap && m.start >= first)
            leaps.push_back(m);
    return leaps;
}

LunarDate lunarDateOf(year_month_day date)
{
    // A range from a day to itself, so front() is that day's entry.
    return almanacDays(sys_days { date }, sys_days { date }).front().lunar;
}

} // namespace

struct LeapCase {
    int year;
    int month; // 0: no leap month begins that year
    year_month_day start;
};

class LeapMonths : public ::testing::TestWithParam<LeapCase> {};

TEST_P(LeapMonths, AreTheOnesJapanPublishes)
{
    const LeapCase c = GetParam();
    const std::vector<LunarMonth> leaps = leapMonthsBeginningIn(c.year);
    if (c.month == 0) {
        // The streamed message, with leaps.front(), is evaluated only when the expectation fails,
        // which means leaps is not empty.
        EXPECT_TRUE(leaps.empty()) << c.year << " has a leap month " << leaps.front().number;
        return;
    }
    // ASSERT stops the test before leaps[0] is read when the count is not exactly one.
    ASSERT_EQ(leaps.size(), 1u) << c.year;
    EXPECT_EQ(leaps[0].number, c.month) << c.year;
    EXPECT_EQ(year_month_day { leaps[0].start }, c.start) << c.year;
}

// The leap months of the almanacs published in Japan (tables made for China,
// UTC+8, give 2012 閏4月 instead); 2033 閏11月 from 12/22 is the calendar
// makers' answer to the year-2033 problem.
INSTANTIATE_TEST_SUITE_P(Published, LeapMonths,
    ::testing::Values(LeapCase { 2012, 3, 2012y / April / 21 }, LeapCase { 2014, 9, 2014y / October / 24 },
        LeapCase { 2017, 5, 2017y / June / 24 }, LeapCase { 2020, 4, 2020y / May / 23 },
        LeapCase { 2023, 2, 2023y / March / 22 }, LeapCase { 2025, 6, 2025y / July / 25 },
        LeapCase { 2033, 11, 2033y / December / 22 }, LeapCase { 2013, 0, {} }, LeapCase { 2016, 0, {} },
        LeapCase { 2024, 0, {} }, LeapCase { 2034, 0, {} }));

struct DateCase {
    year_month_day date;
    LunarDate lunar;
};

class LunarDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(LunarDates, FallOnTheJapaneseDay)
{
    const DateCase c = GetParam();
    // On failure the date is reported as its day count since the epoch.
    EXPECT_EQ(lunarDateOf(c.date), c.lunar) << sys_days { c.date }.time_since_epoch().count();
}

// 2017-02-26's new moon is at 23:58 JST, so the 2nd month begins that day,
// not the next; 2027's first month begins on 2/7 in Japan (2/6 in China).
INSTANTIATE_TEST_SUITE_P(Published, LunarDates,
    ::testing::Values(DateCase { 2017y / February / 26, { 2, 1, false } },
        DateCase { 2017y / February / 25, { 1, 29, false } }, DateCase { 2027y / February / 7, { 1, 1, false } },
        DateCase { 2027y / February / 6, { 12, 30, false } }, DateCase { 2012y / April / 21, { 3, 1, true } },
        DateCase { 2023y / March / 22, { 2, 1, true } }, DateCase { 2033y / December / 22, { 11, 1, true } },
        DateCase { 2024y / January / 1, { 11, 20, false } }));

TEST(Rokuyo, CountsFromTheMonthAndTheDay)
{
    // The first days of months 1, 2, 3 and 6 pin where the six-day cycle starts in each month.
    EXPECT_EQ(rokuyoOf({ 1, 1, false }), Rokuyo::Sensho);
    EXPECT_EQ(rokuyoOf({ 2, 1, false }), Rokuyo::Tomobiki);
    EXPECT_EQ(rokuyoOf({ 3, 1, false }), Rokuyo::Senbu);
    EXPECT_EQ(rokuyoOf({ 6, 1, false }), Rokuyo::Shakko);
    // A leap month's day takes the rokuyo of the ordinary month with the same number.
    EXPECT_EQ(rokuyoOf({ 3, 1, true }), rokuyoOf({ 3, 1, false }));
    EXPECT_EQ(rokuyoName(Rokuyo::Taian), "大安");
    EXPECT_EQ(rokuyoName(Rokuyo::Butsumetsu), "仏滅");
    // 2024-01-01 (旧11月20日) was 赤口.
    EXPECT_EQ(
        almanacDays(sys_days { 2024y / January / 1 }, sys_days { 2024y / January / 1 }).front().rokuyo, Rokuyo::Shakko);
}
