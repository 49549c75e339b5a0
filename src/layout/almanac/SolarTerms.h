#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace pluvane::almanac {

// One crossing of the sun's apparent longitude through a multiple of 15°.
struct SolarTerm {
    int degrees;               // 0, 15, ..., 345
    double jd;                 // the instant, UT
    std::chrono::sys_days day; // its day in Japan
};

// Every crossing of a multiple of stepDegrees (a divisor of 360 that is a
// multiple of 15) from the UT instant fromJd up to toJd, in order.
std::vector<SolarTerm> solarTermsBetween(double fromJd, double toJd, int stepDegrees = 15);

// The name of the 二十四節気 at `degrees` (a multiple of 15), e.g. 春分 at 0.
std::string_view solarTermName(int degrees);

} // namespace pluvane::almanac
