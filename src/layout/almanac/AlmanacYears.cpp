#include "AlmanacYears.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace pluvane::almanac {

namespace {

// A calendar of a year's months, a batch of years or a December with the
// next January in view needs no more than this.
constexpr std::size_t yearsKept = 4;

struct KeptYear {
    int year;
    std::shared_ptr<const std::vector<AlmanacDay>> days;
};

} // namespace

std::shared_ptr<const std::vector<AlmanacDay>> almanacYear(int year)
{
    static std::mutex lock;
    static std::vector<KeptYear> kept; // the most recently used last
    if (year < firstAnsweredYear || year > lastAnsweredYear)
        throw std::out_of_range("almanac year outside 1873..2500");
    {
        const std::lock_guard guard(lock);
        const auto it = std::find_if(kept.begin(), kept.end(), [year](const KeptYear& k) { return k.year == year; });
        if (it != kept.end()) {
            std::rotate(it, it + 1, kept.end());
            return kept.back().days;
        }
    }
    // Worked out without the lock, so one thread's new year does not hold
    // up another's kept one; two threads may both work the same year out.
    using namespace std::chrono;
    auto days = std::make_shared<const std::vector<AlmanacDay>>(
        almanacDays(sys_days { std::chrono::year { year } / January / 1 },
            sys_days { std::chrono::year { year } / December / 31 }));
    const std::lock_guard guard(lock);
    if (kept.size() == yearsKept)
        kept.erase(kept.begin());
    kept.push_back({ year, days });
    return days;
}

} // namespace pluvane::almanac
