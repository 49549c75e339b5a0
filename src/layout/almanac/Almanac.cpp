/*
 * Fills one AlmanacDay per day in three passes over a vector indexed by days since first: lunar
 * date and 六曜, then the names of solar terms and 雑節, then moon phases. The later passes only write
 * into entries the first pass made, and holds() drops every event outside the span.
 */
#include "Almanac.h"

#include "Instant.h"
#include "SolarTerms.h"
#include "Zassetsu.h"

#include <array>
#include <stdexcept>

namespace pluvane::almanac {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

std::size_t indexOf(sys_days day, sys_days first)
{
    // Callers test holds() first; a day before first would wrap in the unsigned cast.
    return static_cast<std::size_t>((day - first).count());
}

bool holds(sys_days day, sys_days first, sys_days last)
{
    return day >= first && day <= last;
}

} // namespace

Rokuyo rokuyoOf(const LunarDate& date)
{
    // Example: month 1, day 1 gives 2 mod 6 = 2, 先勝; the leap flag plays no part.
    return static_cast<Rokuyo>((date.month + date.day) % 6);
}

std::string_view rokuyoName(Rokuyo rokuyo)
{
    static constexpr std::array<std::string_view, 6> names { "大安", "赤口", "先勝", "友引", "先負", "仏滅" };
    return names.at(static_cast<std::size_t>(rokuyo));
}

std::string_view moonPhaseName(MoonPhase phase)
{
    static constexpr std::array<std::string_view, 4> names { "新月", "上弦", "満月", "下弦" };
    return names.at(static_cast<std::size_t>(phase));
}

std::vector<AlmanacDay> almanacDays(sys_days first, sys_days last)
{
    using namespace std::chrono;
    const sys_days earliest { year { firstAnsweredYear } / January / 1 };
    const sys_days latest { year { lastAnsweredYear } / December / 31 };
    // Rejecting last < first also keeps the reserve count below from wrapping.
    if (first < earliest || last > latest || last < first)
        throw std::out_of_range("almanac days outside 1873..2500");

    const std::vector<LunarMonth> months = lunarMonths(first, last);
    std::vector<AlmanacDay> result;
    result.reserve(indexOf(last, first) + 1);
    for (sys_days day = first; day <= last; day += days { 1 }) {
        const LunarDate lunar = lunarDateIn(months, day);
        // Notes start empty, so a solar term, filed before any 雑節, comes first on its day.
        result.push_back({ day, lunar, rokuyoOf(lunar), {}, std::nullopt });
    }

    // The 立春 that names 二百二十日 lies 219 days back; 彼岸入り and 節分
    // look a few days ahead.
    const double fromJd = japanMidnight(first);
    const double toJd = japanMidnight(last + days { 1 });
    const std::vector<SolarTerm> terms = solarTermsBetween(fromJd - 225.0, toJd + 5.0);
    for (const SolarTerm& term : terms)
        if (holds(term.day, first, last))
            result[indexOf(term.day, first)].seasonNotes.push_back(solarTermName(term.degrees));
    std::vector<NamedDay> named = zassetsuFrom(terms);
    const std::vector<NamedDay> crossings = zassetsuCrossings(fromJd, toJd);
    named.insert(named.end(), crossings.begin(), crossings.end());
    for (const NamedDay& n : named)
        if (holds(n.day, first, last))
            result[indexOf(n.day, first)].seasonNotes.push_back(n.name);

    // Lunation numbers count in TT, and one extra each side catches phases whose nearest mean
    // lunation falls just outside the span.
    const long fromLunation = lunationNear(terrestrialFromUniversal(fromJd)) - 1;
    const long toLunation = lunationNear(terrestrialFromUniversal(toJd)) + 1;
    for (long k = fromLunation; k <= toLunation; ++k) {
        for (MoonPhase phase : { MoonPhase::New, MoonPhase::FirstQuarter, MoonPhase::Full, MoonPhase::LastQuarter }) {
            // Each TT instant goes to UT, then to its JST day; if two phases fell on one day, the
            // one written later would stay.
            const sys_days day = japanDay(universalFromTerrestrial(moonPhaseJde(k, phase)));
            if (holds(day, first, last))
                result[indexOf(day, first)].moonPhase = phase;
        }
    }
    return result;
}

} // namespace pluvane::almanac
