/*
 * Finds each UT instant in a span at which the sun's apparent longitude crosses a multiple of the
 * step, and names the 15° terms. Each crossing is guessed at the mean solar rate and refined by
 * sunLongitudeCrossing in Terrestrial Time, then turned back to UT and to its day in Japan.
 */
#include "SolarTerms.h"

#include "Instant.h"
#include "Sun.h"

#include <array>
#include <cmath>

namespace pluvane::almanac {

namespace {

constexpr std::array<std::string_view, 24> names { "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑",
    "大暑", "立秋", "処暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春",
    "雨水", "啓蟄" };

constexpr double degreesPerDay = 360.0 / 365.2422;

} // namespace

std::vector<SolarTerm> solarTermsBetween(double fromJd, double toJd, int stepDegrees)
{
    std::vector<SolarTerm> terms;
    const double fromJde = terrestrialFromUniversal(fromJd);
    const double start = sunApparentLongitude(fromJde);
    // The first multiple at or after the start: with start 352.3° and step 15, ceil(23.49) is 24,
    // giving a target of 360, which fmod reduces to 0.
    double target = std::ceil(start / stepDegrees) * stepDegrees;
    double guess = fromJde + (target - start) / degreesPerDay;
    for (;;) {
        const double jde = sunLongitudeCrossing(std::fmod(target, 360.0), guess);
        const double jd = universalFromTerrestrial(jde);
        if (jd > toJd)
            break;
        if (jd >= fromJd) {
            const int degrees = static_cast<int>(std::fmod(target, 360.0));
            terms.push_back({ degrees, jd, japanDay(jd) });
        }
        target += stepDegrees;
        guess = jde + stepDegrees / degreesPerDay;
    }
    return terms;
}

std::string_view solarTermName(int degrees)
{
    // The names begin at 春分 for 0°, so 315° gives index 21, 立春.
    return names.at(static_cast<std::size_t>(degrees / 15 % 24));
}

} // namespace pluvane::almanac
