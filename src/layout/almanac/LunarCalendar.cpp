/*
 * Numbers the lunisolar months: newMoonDays lists JST new-moon days around a range, numberMonths
 * numbers them from the principal-term days falling between, and lunarMonths runs both over a
 * window padded 400 days each way, then trims to the months holding first and last. lunarDateIn
 * and monthHolding binary-search the start days, so these must stay ascending.
 */
#include "LunarCalendar.h"

#include "Instant.h"
#include "MoonPhases.h"
#include "SolarTerms.h"

#include <algorithm>
#include <stdexcept>

namespace pluvane::almanac {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

std::vector<sys_days> newMoonDays(double fromJd, double toJd)
{
    std::vector<sys_days> result;
    // One lunation beyond each end, since lunationNear only rounds the mean lunation.
    const long first = lunationNear(terrestrialFromUniversal(fromJd)) - 1;
    const long last = lunationNear(terrestrialFromUniversal(toJd)) + 1;
    for (long k = first; k <= last; ++k)
        result.push_back(japanDay(universalFromTerrestrial(moonPhaseJde(k, MoonPhase::New))));
    return result;
}

// The index of the month (in the new-moon days `starts`) holding `day`.
std::size_t monthHolding(const std::vector<sys_days>& starts, sys_days day)
{
    // A day equal to a start lies in the month that starts on it.
    const auto it = std::upper_bound(starts.begin(), starts.end(), day);
    if (it == starts.begin())
        throw std::logic_error("lunar month search started too late");
    return static_cast<std::size_t>(it - starts.begin()) - 1;
}

} // namespace

std::vector<LunarMonth> numberMonths(
    const std::vector<sys_days>& newMoonDays, const std::vector<PrincipalTermDay>& principalTerms)
{
    const std::vector<sys_days>& starts = newMoonDays;
    std::vector<std::size_t> solsticeMonths;
    std::vector<bool> hasPrincipal(starts.size(), false);
    for (const PrincipalTermDay& term : principalTerms) {
        // A term before the first new moon has no month; monthHolding would throw for it.
        if (term.day < starts.front())
            continue;
        const std::size_t index = monthHolding(starts, term.day);
        hasPrincipal[index] = true;
        if (term.degrees == 270)
            solsticeMonths.push_back(index);
    }

    std::vector<LunarMonth> months;
    for (std::size_t s = 0; s + 1 < solsticeMonths.size(); ++s) {
        const std::size_t from = solsticeMonths[s];
        const std::size_t to = solsticeMonths[s + 1];
        // Thirteen starts from one solstice month to the next means one leap month lies between
        // them.
        bool leapPending = to - from == 13;
        // Starting at 10, the first step gives the solstice month 11; after 12, 12 % 12 + 1 wraps
        // to 1.
        int number = 10;
        for (std::size_t i = from; i < to; ++i) {
            // The solstice month itself is never leap, and clearing leapPending keeps a second
            // month without a principal term from also being leap.
            const bool leap = leapPending && i > from && !hasPrincipal[i];
            if (leap)
                leapPending = false;
            else
                number = number % 12 + 1;
            months.push_back({ starts[i], number, leap });
        }
    }
    return months;
}

std::vector<LunarMonth> lunarMonths(sys_days first, sys_days last)
{
    // From the winter solstice before `first` to the one after `last`, with a
    // lunation's margin either side for the months that hold them.
    const double fromJd = japanMidnight(first) - 400.0;
    const double toJd = japanMidnight(last) + 400.0;
    const std::vector<sys_days> starts = newMoonDays(fromJd - 40.0, toJd + 40.0);
    std::vector<PrincipalTermDay> principal;
    for (const SolarTerm& term : solarTermsBetween(fromJd, toJd, 30))
        principal.push_back({ term.degrees, term.day });
    const std::vector<LunarMonth> months = numberMonths(starts, principal);

    // Keep the months from the one holding `first` to the one holding `last`.
    const auto byStart = [](const LunarMonth& m, sys_days d) { return m.start < d; };
    // Searching first + 1 finds the first month starting after first; one step back gives the
    // month holding it, even one starting on first.
    auto begin = std::lower_bound(months.begin(), months.end(), first + days { 1 }, byStart);
    if (begin == months.begin())
        throw std::logic_error("lunar months start after the first day");
    --begin;
    // The first month starting after last ends the range, so the month holding last is the final
    // one kept.
    const auto end = std::lower_bound(months.begin(), months.end(), last + days { 1 }, byStart);
    return { begin, end };
}

LunarDate lunarDateIn(const std::vector<LunarMonth>& months, sys_days day)
{
    const auto it = std::upper_bound(
        months.begin(), months.end(), day, [](sys_days d, const LunarMonth& m) { return d < m.start; });
    if (it == months.begin())
        throw std::out_of_range("day before the lunar months");
    const LunarMonth& month = *(it - 1);
    // A month's start day is day 1.
    return { month.number, static_cast<int>((day - month.start).count()) + 1, month.leap };
}

} // namespace pluvane::almanac
