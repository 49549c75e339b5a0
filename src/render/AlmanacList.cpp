/*
 * Prints one tab-separated line per day of the almanac range. The date, lunar date, 六曜 and notes
 * are appended into a single string, and the stream is written only after the last day.
 */
#include "AlmanacList.h"

#include <chrono>
#include <string>

namespace pluvane {

namespace {

// Writes n as exactly two digits, so n must be below 100: 7 gives "07" and 12 gives "12".
void twoDigits(std::string& line, unsigned n)
{
    line += static_cast<char>('0' + n / 10);
    line += static_cast<char>('0' + n % 10);
}

// Puts "・" before every note except the first. The same `first` flag is carried across the season
// notes and the moon phase, so the separator falls only between notes on one line.
void addNote(std::string& line, std::string_view note, bool& first)
{
    if (!first)
        line += "・";
    line += note;
    first = false;
}

} // namespace

void printAlmanacList(int firstYear, int lastYear, std::ostream& out)
{
    using namespace std::chrono;
    const std::vector<almanac::AlmanacDay> days = almanac::almanacDays(
        sys_days { year { firstYear } / January / 1 }, sys_days { year { lastYear } / December / 31 });
    // One buffer for the whole list, as for the holidays.
    std::string text;
    // Roughly 40 bytes per line is reserved, so a year of 365 days starts with about 14600 bytes
    // and seldom reallocates.
    text.reserve(days.size() * 40);
    for (const almanac::AlmanacDay& day : days) {
        const year_month_day date { day.date };
        // The year is printed by std::to_string without padding, unlike the month and day.
        text += std::to_string(static_cast<int>(date.year()));
        text += '-';
        twoDigits(text, static_cast<unsigned>(date.month()));
        text += '-';
        twoDigits(text, static_cast<unsigned>(date.day()));
        text += '\t';
        if (day.lunar.leap)
            text += "閏";
        text += std::to_string(day.lunar.month);
        text += "月";
        text += std::to_string(day.lunar.day);
        text += "日\t";
        text += almanac::rokuyoName(day.rokuyo);
        text += '\t';
        // `first` is reset for each day, so a day with no notes leaves the last field empty before
        // the newline.
        bool first = true;
        for (std::string_view note : day.seasonNotes)
            addNote(text, note, first);
        if (day.moonPhase)
            addNote(text, almanac::moonPhaseName(*day.moonPhase), first);
        text += '\n';
    }
    out << text;
}

} // namespace pluvane
