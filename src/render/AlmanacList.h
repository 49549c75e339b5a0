#pragma once

#include "layout/almanac/Almanac.h"

#include <ostream>

namespace pluvane {

// The years --list-almanac accepts; 1900..2100 are checked against an
// independent ephemeris, the rest are projections.
inline constexpr int firstAlmanacYear = almanac::firstAnsweredYear;
inline constexpr int lastAlmanacYear = almanac::lastAnsweredYear;

// Prints every day from the first to the last year, both included, as
// "YYYY-MM-DD<TAB>lunar date<TAB>六曜<TAB>notes": the lunar date "M月D日" or
// "閏M月D日", the notes that day's 二十四節気, 雑節 and moon phase joined by
// "・" (empty when none).
void printAlmanacList(int firstYear, int lastYear, std::ostream& out);

} // namespace pluvane
