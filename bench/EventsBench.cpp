// Prints how long reading an iCalendar file of 10,000 events takes for one
// month: a calendar of many years where one event in five repeats (weekly,
// monthly, yearly, with COUNT or UNTIL, an EXDATE and moved occurrences),
// and the same number of events where every one repeats. The files are made
// here, the same each run.

#include "events/Events.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

using namespace pluvane::events;

namespace {

constexpr int eventCount = 10000;

std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Events from 2018 to 2027 in Japan's zone; `repeating` of every 100 carry
// a rule.
std::string calendarText(int repeating)
{
    static const char* rules[] = {
        "FREQ=WEEKLY;BYDAY=MO,WE",
        "FREQ=MONTHLY;BYDAY=2MO;COUNT=24",
        "FREQ=DAILY;INTERVAL=3;UNTIL=20271231T000000Z",
        "FREQ=MONTHLY;BYMONTHDAY=15;COUNT=40",
        "FREQ=YEARLY",
        "FREQ=WEEKLY;COUNT=200",
        "FREQ=WEEKLY;BYDAY=TU,FR;UNTIL=20260331T000000Z",
    };
    // A fixed seed makes the generated text, and so the file, the same on every run; changing the
    // order or number of random() calls below shifts every later date.
    std::mt19937 random(20270501);
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Pluvane benchmark//EN\r\n";
    for (int i = 0; i < eventCount; ++i) {
        const int year = 2018 + static_cast<int>(random() % 10);
        // Days stop at 28 so any year and month pair forms a valid date without checking month
        // lengths.
        const std::string date = std::to_string(year) + twoDigits(1 + static_cast<int>(random() % 12))
            + twoDigits(1 + static_cast<int>(random() % 28));
        // Hours run from 7 to 18, so DTEND's hour + 1 and the moved occurrence's hour + 2 stay
        // two-digit times within the same day.
        const int hour = 7 + static_cast<int>(random() % 12);
        // With repeating = 20, events 0 to 19 of every hundred carry a rule, one in five; with
        // 100, all do.
        const bool repeats = i % 100 < repeating;
        text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "@bench\r\nDTSTAMP:20260101T000000Z\r\n";
        // Every third event is all-day with no DTEND; the rest are timed in the Tokyo zone and
        // last an hour and a half, e.g. 09:00 to 10:30.
        if (i % 3 == 0) {
            text += "DTSTART;VALUE=DATE:" + date + "\r\n";
        } else {
            text += "DTSTART;TZID=Asia/Tokyo:" + date + "T" + twoDigits(hour) + "0000\r\n";
            text += "DTEND;TZID=Asia/Tokyo:" + date + "T" + twoDigits(hour + 1) + "3000\r\n";
        }
        if (repeats) {
            // Rules cycle by index over the seven entries: event 8 takes the second (8 % 7 = 1).
            text += std::string("RRULE:") + rules[i % std::size(rules)] + "\r\n";
            // The EXDATE takes the same form as DTSTART: a plain date for all-day events, a UTC
            // date-time for timed ones.
            if (i % 7 == 0)
                text += i % 3 == 0 ? "EXDATE;VALUE=DATE:20270505\r\n" : "EXDATE:20270505T010000Z\r\n";
        }
        text += "SUMMARY:予定 " + std::to_string(i) + "\r\nEND:VEVENT\r\n";
        // Every fiftieth series has one occurrence moved.
        if (repeats && i % 50 == 0 && i % 3 != 0)
            text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i)
                + "@bench\r\nDTSTAMP:20260101T000000Z\r\n"
                  "RECURRENCE-ID;TZID=Asia/Tokyo:"
                + date + "T" + twoDigits(hour)
                + "0000\r\n"
                  "DTSTART;TZID=Asia/Tokyo:"
                + date + "T" + twoDigits(hour + 2)
                + "0000\r\n"
                  "SUMMARY:予定 "
                + std::to_string(i) + " (moved)\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

std::string writtenCalendar(int repeating)
{
    const std::string path
        = (std::filesystem::temp_directory_path() / ("pluvane-events-bench-" + std::to_string(repeating) + ".ics"))
              .string();
    const std::string text = calendarText(repeating);
    // Binary mode writes the CRLF endings exactly as generated.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void readMonth(benchmark::State& state, int repeating)
{
    // The file is generated and written once, before the timed loop, so only reading and expanding
    // it is measured.
    const std::string path = writtenCalendar(repeating);
    const CalendarZone zone = *CalendarZone::named("Asia/Tokyo");
    std::size_t shown = 0;
    for (auto _ : state) {
        // Each iteration reads the file from disk again and expands its events for May 2027 in
        // Tokyo time.
        const auto occurrences = eventsOfMonth({ path }, std::chrono::year { 2027 } / std::chrono::May, zone);
        shown = occurrences.size();
        benchmark::DoNotOptimize(shown);
    }
    // Reports the last iteration's occurrence count, showing how many occurrences the month holds.
    state.counters["shown"] = static_cast<double>(shown);
    // The file is removed after timing; each call to readMonth writes it anew.
    std::filesystem::remove(path);
}

void tenThousandEventsOneInFiveRepeating(benchmark::State& state)
{
    readMonth(state, 20);
}
// Runs three repetitions in milliseconds and prints only the aggregates across them.
BENCHMARK(tenThousandEventsOneInFiveRepeating)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void tenThousandEventsAllRepeating(benchmark::State& state)
{
    readMonth(state, 100);
}
BENCHMARK(tenThousandEventsAllRepeating)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
