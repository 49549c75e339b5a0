#include "layout/almanac/Almanac.h"
#include "layout/almanac/AlmanacYears.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

using namespace pluvane::almanac;
using namespace std::chrono;

namespace {

// Every season note of 2025 by day.
std::multimap<sys_days, std::string> notesOf(int y)
{
    std::multimap<sys_days, std::string> notes;
    for (const AlmanacDay& day :
        almanacDays(sys_days { year { y } / January / 1 }, sys_days { year { y } / December / 31 }))
        for (std::string_view note : day.seasonNotes)
            notes.emplace(day.date, std::string(note));
    return notes;
}

} // namespace

TEST(AlmanacDays, NameTheDaysOf2025AsPublished)
{
    // The National Astronomical Observatory's 暦要項 for 2025.
    const std::multimap<sys_days, std::string> notes = notesOf(2025);
    const struct {
        year_month_day day;
        const char* name;
    } expected[] = {
        { 2025y / January / 5, "小寒" },
        { 2025y / January / 17, "土用入り" },
        { 2025y / February / 2, "節分" },
        { 2025y / February / 3, "立春" },
        { 2025y / March / 17, "彼岸入り" },
        { 2025y / March / 20, "春分" },
        { 2025y / April / 17, "土用入り" },
        { 2025y / May / 1, "八十八夜" },
        { 2025y / June / 11, "入梅" },
        { 2025y / June / 21, "夏至" },
        { 2025y / July / 1, "半夏生" },
        { 2025y / July / 19, "土用入り" },
        { 2025y / August / 31, "二百十日" },
        { 2025y / September / 10, "二百二十日" },
        { 2025y / September / 20, "彼岸入り" },
        { 2025y / September / 23, "秋分" },
        { 2025y / October / 20, "土用入り" },
        { 2025y / December / 22, "冬至" },
    };
    for (const auto& e : expected) {
        const auto [begin, end] = notes.equal_range(sys_days { e.day });
        const bool found = std::any_of(begin, end, [&](const auto& n) { return n.second == e.name; });
        EXPECT_TRUE(found) << e.name << " on " << static_cast<unsigned>(e.day.month()) << "/"
                           << static_cast<unsigned>(e.day.day());
    }
    // 24 solar terms, and 節分, two 彼岸入り, 八十八夜, 入梅, 半夏生, four
    // 土用入り, 二百十日 and 二百二十日: nothing more, nothing twice.
    EXPECT_EQ(notes.size(), 24u + 12u);
}

TEST(AlmanacDays, MarkEachMoonPhaseOnItsDay)
{
    const std::vector<AlmanacDay> days
        = almanacDays(sys_days { 2017y / February / 1 }, sys_days { 2017y / February / 28 });
    std::vector<std::pair<unsigned, MoonPhase>> phases;
    for (const AlmanacDay& d : days)
        if (d.moonPhase)
            phases.emplace_back(static_cast<unsigned>(year_month_day { d.date }.day()), *d.moonPhase);
    // 2017-02: 上弦 4th, 満月 11th, 下弦 19th, 新月 26th (23:58 JST).
    const std::vector<std::pair<unsigned, MoonPhase>> expected { { 4, MoonPhase::FirstQuarter },
        { 11, MoonPhase::Full }, { 19, MoonPhase::LastQuarter }, { 26, MoonPhase::New } };
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(moonPhaseName(MoonPhase::New), "新月");
    EXPECT_EQ(moonPhaseName(MoonPhase::LastQuarter), "下弦");
}

TEST(AlmanacDays, AnswerOnlyWithinTheirRange)
{
    const sys_days first { 1873y / January / 1 };
    const sys_days last { 2500y / December / 31 };
    EXPECT_EQ(almanacDays(first, first).size(), 1u);
    EXPECT_EQ(almanacDays(last, last).size(), 1u);
    EXPECT_THROW(almanacDays(first - days { 1 }, first), std::out_of_range);
    EXPECT_THROW(almanacDays(last, last + days { 1 }), std::out_of_range);
    EXPECT_THROW(almanacDays(last, last - days { 1 }), std::out_of_range);
}

TEST(AlmanacDays, LunarDaysCountOnWithinEachMonth)
{
    // Over two centuries each day is the day before plus one, or the 1st of
    // the next month after a 29th or 30th; months run 1..12 with at most one
    // leap month a year.
    const std::vector<AlmanacDay> days
        = almanacDays(sys_days { 1900y / January / 1 }, sys_days { 2100y / December / 31 });
    for (std::size_t i = 1; i < days.size(); ++i) {
        const LunarDate& a = days[i - 1].lunar;
        const LunarDate& b = days[i].lunar;
        if (b.day == 1) {
            ASSERT_TRUE(a.day == 29 || a.day == 30) << i;
            const bool repeats = b.leap && b.month == a.month;
            ASSERT_TRUE(repeats || b.month == a.month % 12 + 1) << i;
        } else {
            ASSERT_EQ(b.day, a.day + 1) << i;
            ASSERT_EQ(b.month, a.month) << i;
            ASSERT_EQ(b.leap, a.leap) << i;
        }
        ASSERT_EQ(days[i].rokuyo, rokuyoOf(b));
    }
}

// A kept year is the year's days as almanacDays gives them, kept for the
// next asking, and a year that has been pushed out is worked out afresh.
TEST(AlmanacYears, KeepTheLastYearsAskedFor)
{
    const auto kept = almanacYear(2024);
    const auto fresh = almanacDays(sys_days { 2024y / January / 1 }, sys_days { 2024y / December / 31 });
    ASSERT_EQ(kept->size(), 366u);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const AlmanacDay &a = (*kept)[i], &b = fresh[i];
        EXPECT_TRUE(a.date == b.date && a.lunar == b.lunar && a.rokuyo == b.rokuyo && a.seasonNotes == b.seasonNotes
            && a.moonPhase == b.moonPhase)
            << i;
    }
    EXPECT_EQ(almanacYear(2024), kept);
    for (int y : { 2025, 2026, 2027 })
        almanacYear(y);
    EXPECT_EQ(almanacYear(2024), kept); // used again, so still kept
    for (int y : { 2028, 2029, 2030, 2031 })
        almanacYear(y);
    EXPECT_NE(almanacYear(2024), kept);
    EXPECT_THROW(almanacYear(1872), std::out_of_range);
    EXPECT_THROW(almanacYear(2501), std::out_of_range);
}
