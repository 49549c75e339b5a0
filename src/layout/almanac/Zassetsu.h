#pragma once

#include "SolarTerms.h"

#include <chrono>
#include <string_view>
#include <vector>

namespace pluvane::almanac {

struct NamedDay {
    std::chrono::sys_days day;
    std::string_view name;
};

// The 雑節 that follow from the solar terms `terms` (every 15° crossing over
// a span): 節分, 彼岸入り, 八十八夜, 入梅, 半夏生, 土用入り, 二百十日 and
// 二百二十日. Unordered.
std::vector<NamedDay> zassetsuFrom(const std::vector<SolarTerm>& terms);

// The 雑節 that are a crossing of their own (入梅 80°, 半夏生 100°, 土用入り
// 27°/117°/207°/297°), from the UT instant fromJd to toJd.
std::vector<NamedDay> zassetsuCrossings(double fromJd, double toJd);

} // namespace pluvane::almanac
