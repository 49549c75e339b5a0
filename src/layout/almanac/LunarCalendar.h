#pragma once

#include <chrono>
#include <vector>

namespace pluvane::almanac {

// A date of the old lunisolar calendar (旧暦) as Japan reckons it.
struct LunarDate {
    int month; // 1..12
    int day;   // 1..30
    bool leap; // a 閏 month, repeating `month`
    bool operator==(const LunarDate&) const = default;
};

// A lunisolar month: it begins on the day in Japan of a new moon.
struct LunarMonth {
    std::chrono::sys_days start;
    int number;
    bool leap;
};

// The months, in order, from the one holding `first` to the one holding
// `last`. The month holding the winter solstice (270°) is the 11th; where
// thirteen months begin from one such month to the next, the first of them
// without a principal term (a multiple of 30°) is the leap month and repeats
// the number before it.
std::vector<LunarMonth> lunarMonths(std::chrono::sys_days first, std::chrono::sys_days last);

// A day that holds a principal term (中気): a multiple of 30°.
struct PrincipalTermDay {
    int degrees;
    std::chrono::sys_days day;
};

// The numbering rule itself: the months that begin on `newMoonDays` (in
// order), numbered from the principal terms (in order) that fall between
// them. Only the months from the first one holding a winter solstice to the
// last such are numbered.
std::vector<LunarMonth> numberMonths(
    const std::vector<std::chrono::sys_days>& newMoonDays, const std::vector<PrincipalTermDay>& principalTerms);

// The lunisolar date of `day` in `months`, which must hold it.
LunarDate lunarDateIn(const std::vector<LunarMonth>& months, std::chrono::sys_days day);

} // namespace pluvane::almanac
