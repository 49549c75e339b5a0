/*
 * Names the Japanese days off in a span of days for the cells beneath their numbers. linesOf makes
 * one empty DayLines per day, asks japaneseHolidaysOf for each calendar year the span touches, and
 * files each holiday inside the span under its day's offset from first, renamed by cellName.
 */
#include "HolidayNames.h"

#include "layout/JapaneseHolidays.h"

namespace pluvane {

namespace {

// The name a cell shows for a day off as the holiday engine names it.
std::string cellName(const std::string& name)
{
    static const std::string substituteSuffix = " 振替休日";
    if (name.ends_with(substituteSuffix))
        return "振替休日";
    if (name == "休日")
        return "国民の休日";
    return name;
}

} // namespace

std::vector<DayLines> HolidayNames::linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const
{
    using namespace std::chrono;
    // One entry per day, both ends included: first == last gives one.
    std::vector<DayLines> lines(static_cast<std::size_t>((last - first).count() + 1));
    const int firstYear = static_cast<int>(year_month_day { first }.year());
    const int lastYear = static_cast<int>(year_month_day { last }.year());
    for (int y = firstYear; y <= lastYear; ++y) {
        for (const Holiday& h : japaneseHolidaysOf(y)) {
            const sys_days date { year { y } / month { static_cast<unsigned>(h.month) }
                / day { static_cast<unsigned>(h.day) } };
            // A span from 30 December to 2 January reads two years' lists, and the holidays of
            // those years outside the span are dropped here.
            if (date >= first && date <= last)
                lines[static_cast<std::size_t>((date - first).count())].push_back(
                    { cellName(h.name), CellTextRole::Holiday });
        }
    }
    return lines;
}

} // namespace pluvane
