/*
 * Builds the UTF-8 month title and year title from the settings' titleText. The era forms scan a
 * latest-first table of era start dates, and beganBy tests each one against the first day of the
 * month, or of January for a year title. A date before every era in the table falls back to the
 * plain year form.
 */
#include "CalendarTitle.h"

namespace pluvane {

namespace {

struct Era {
    const char* name;
    int firstYear, firstMonth, firstDay; // the first day of the era
};

// Latest first, so the first era that began on or before a day is its era.
constexpr Era eras[] = {
    { "令和", 2019, 5, 1 },
    { "平成", 1989, 1, 8 },
    { "昭和", 1926, 12, 25 },
    { "大正", 1912, 7, 30 },
    { "明治", 1868, 1, 1 },
};

bool beganBy(const Era& era, int year, int month)
{
    // The month's first day against the era's first day.
    if (year != era.firstYear)
        return year > era.firstYear;
    if (month != era.firstMonth)
        return month > era.firstMonth;
    // In the era's own first month, the era counts only if it began on the 1st, so January 1989 is
    // still 昭和, since 平成 began on the 8th.
    return era.firstDay == 1;
}

std::string yearMonth(int year, int month)
{
    return std::to_string(year) + "年" + std::to_string(month) + "月";
}

std::string eraMonth(int year, int month)
{
    for (const Era& era : eras) {
        if (!beganBy(era, year, month))
            continue;
        // With 1989 and month 1 this is 1989 - 1926 + 1 = 64, giving "昭和64年1月".
        const int eraYear = year - era.firstYear + 1;
        return era.name + (eraYear == 1 ? std::string("元") : std::to_string(eraYear)) + "年" + std::to_string(month)
            + "月";
    }
    return yearMonth(year, month);
}

std::string eraYear(int year)
{
    for (const Era& era : eras) {
        // Judged on January 1st, so 2019 is titled 平成31年, since 令和 began in May.
        if (!beganBy(era, year, 1))
            continue;
        const int eraYear = year - era.firstYear + 1;
        return era.name + (eraYear == 1 ? std::string("元") : std::to_string(eraYear)) + "年";
    }
    return std::to_string(year) + "年";
}

std::string englishMonth(int year, int month)
{
    static constexpr const char* names[12] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    // A month outside 1..12 leaves only the year, after a leading space.
    const char* name = month >= 1 && month <= 12 ? names[month - 1] : "";
    return std::string(name) + ' ' + std::to_string(year);
}

} // namespace

std::string calendarTitle(const CalendarSettings& s)
{
    switch (s.titleText) {
    case TitleText::YearMonth:
        return yearMonth(s.year, s.titlemonth);
    case TitleText::EraMonth:
        return eraMonth(s.year, s.titlemonth);
    case TitleText::English:
        return englishMonth(s.year, s.titlemonth);
    case TitleText::Month:
        break;
    }
    // TitleText::Month, and any value the switch does not name, prints the bare title month.
    return std::to_string(s.titlemonth);
}

std::string calendarYearTitle(const CalendarSettings& s)
{
    switch (s.titleText) {
    case TitleText::YearMonth:
        return std::to_string(s.year) + "年";
    case TitleText::EraMonth:
        return eraYear(s.year);
    case TitleText::Month:
    case TitleText::English:
        break;
    }
    return std::to_string(s.year);
}

} // namespace pluvane
