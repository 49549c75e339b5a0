/*
 * Derives the 雑節 days in two ways. zassetsuFrom offsets fixed day counts from the Japan days of 立春
 * (315°) and of the equinoxes (0° and 180°). zassetsuCrossings searches the sun's own crossings of
 * six further longitudes, once a year over a UT span. Both return days in Japan with their names,
 * unsorted.
 */
#include "Zassetsu.h"

#include "Instant.h"
#include "Sun.h"

#include <array>
#include <cmath>

namespace pluvane::almanac {

namespace {

using std::chrono::days;

struct Crossing {
    double degrees;
    std::string_view name;
};

constexpr std::array<Crossing, 6> crossings { {
    { 27, "土用入り" },
    { 80, "入梅" },
    { 100, "半夏生" },
    { 117, "土用入り" },
    { 207, "土用入り" },
    { 297, "土用入り" },
} };

constexpr double degreesPerDay = 360.0 / 365.2422;

} // namespace

std::vector<NamedDay> zassetsuFrom(const std::vector<SolarTerm>& terms)
{
    std::vector<NamedDay> result;
    for (const SolarTerm& term : terms) {
        if (term.degrees == 315) { // 立春
            result.push_back({ term.day - days { 1 }, "節分" });
            result.push_back({ term.day + days { 87 }, "八十八夜" });
            result.push_back({ term.day + days { 209 }, "二百十日" });
            result.push_back({ term.day + days { 219 }, "二百二十日" });
        } else if (term.degrees == 0 || term.degrees == 180) {
            result.push_back({ term.day - days { 3 }, "彼岸入り" });
        }
    }
    return result;
}

std::vector<NamedDay> zassetsuCrossings(double fromJd, double toJd)
{
    std::vector<NamedDay> result;
    const double fromJde = terrestrialFromUniversal(fromJd);
    const double start = sunApparentLongitude(fromJde);
    // Each crossing is sought once a year from its first passage after fromJd.
    for (const Crossing& c : crossings) {
        // Degrees still ahead, in [0, 360): with start 100.5° and target 27°, this is 286.5°,
        // about 291 days at the mean rate.
        double ahead = std::fmod(c.degrees - start + 360.0, 360.0);
        double guess = fromJde + ahead / degreesPerDay;
        for (;;) {
            const double jde = sunLongitudeCrossing(c.degrees, guess);
            const double jd = universalFromTerrestrial(jde);
            if (jd > toJd)
                break;
            if (jd >= fromJd)
                result.push_back({ japanDay(jd), c.name });
            // Next year's guess comes from this year's refined instant, which keeps it within the
            // few days that sunLongitudeCrossing needs.
            guess = jde + 365.2422;
        }
    }
    return result;
}

} // namespace pluvane::almanac
