#pragma once

// What the calendar of Japan says of each day: the 二十四節気 and 雑節, the
// moon's phases, the old lunisolar date (旧暦) and its 六曜. Every instant is
// computed astronomically and placed on its day in Japan Standard Time
// (UTC+9). The results are checked for 1900..2100; 1873..2500 is answered
// as a projection.

#include "LunarCalendar.h"
#include "MoonPhases.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace pluvane::almanac {

inline constexpr int firstAnsweredYear = 1873;
inline constexpr int lastAnsweredYear = 2500;
inline constexpr int firstCheckedYear = 1900;
inline constexpr int lastCheckedYear = 2100;

enum class Rokuyo { Taian, Shakko, Sensho, Tomobiki, Senbu, Butsumetsu };

struct AlmanacDay {
    std::chrono::sys_days date;
    LunarDate lunar;
    Rokuyo rokuyo;
    // The day's 二十四節気 (first, when there is one) and 雑節, by name.
    std::vector<std::string_view> seasonNotes;
    std::optional<MoonPhase> moonPhase;
};

// One entry per day from `first` to `last` inclusive. Throws
// std::out_of_range outside 1873-01-01..2500-12-31 or when last < first.
std::vector<AlmanacDay> almanacDays(std::chrono::sys_days first, std::chrono::sys_days last);

// (month + day) mod 6 counts 大安, 赤口, 先勝, 友引, 先負, 仏滅; a leap month
// counts as the month it repeats.
Rokuyo rokuyoOf(const LunarDate& date);

std::string_view rokuyoName(Rokuyo rokuyo);
std::string_view moonPhaseName(MoonPhase phase); // 新月, 上弦, 満月, 下弦

} // namespace pluvane::almanac
