/*
 * Checks the CSV side of event reading. It covers three things: each saved encoding reads to the
 * same UTF-8 listing, which date spellings parseCsvDate accepts, and how eventsOfMonth orders one
 * day's events from a CSV and an iCalendar file together. Every listing goes through listedMonth,
 * so expectations are lines of the form "YYYY-MM-DD<TAB>text" for May 2027 in Tokyo.
 */
#include "EventsFixtures.h"

#include "events/CsvEvents.h"

#include <gtest/gtest.h>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

// This is dereferenced without a check during static initialisation, so every test here needs the
// zone database to know Asia/Tokyo.
const events::CalendarZone tokyo = *events::CalendarZone::named("Asia/Tokyo");

} // namespace

// Each encoding a spreadsheet saves in reads to the same UTF-8 text:
// Shift_JIS characters whose second byte is a backslash, half-width
// katakana and CP932's own characters included.
TEST(CsvEvents, ReadsEachEncoding)
{
    const struct {
        const char* file;
        std::vector<std::string> may2027;
    } cases[] = {
        { "events-utf8.csv",
            { "2027-05-01\t連休", "2027-05-02\t連休", "2027-05-03\t憲法記念日の集い", "2027-05-14\t遠足, 雨天延期",
                "2027-05-19\t修学旅行", "2027-05-20\t修学旅行", "2027-05-21\t修学旅行",
                "2027-05-26\t保護者会 \"第1回\"", "2027-05-31\t月末 締め" } },
        { "events-utf8-bom.csv",
            { "2027-05-10\t定例会議", "2027-05-10\t出張", "2027-05-11\t出張", "2027-05-31\t月末" } },
        { "events-cp932.csv",
            { "2027-05-06\t表彰式", "2027-05-07\tソフトボール大会", "2027-05-08\t能楽鑑賞", "2027-05-09\tｶﾗｵｹ大会",
                "2027-05-10\t①集合～解散" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(listedMonth({ eventsDataDir + c.file }, 2027, 5, tokyo), c.may2027) << c.file;
}

TEST(CsvEvents, ReadsBothDateForms)
{
    // The accepted forms are YYYY-MM-DD and Y/M/D without zero padding, and surrounding spaces are
    // dropped. 2028-02-29 passes as a leap day while 2027-02-29 fails, and a mixed separator, a
    // two-digit year, a three-digit month or a trailing character each fail.
    const struct {
        const char* text;
        const char* date; // empty: not a date
    } cases[] = {
        { "2027-05-01", "2027-05-01" },
        { "2027/5/1", "2027-05-01" },
        { " 2027/12/31 ", "2027-12-31" },
        { "2028-02-29", "2028-02-29" },
        { "2027-02-29", "" },
        { "2027-13-01", "" },
        { "2027-5/1", "" },
        { "27-05-01", "" },
        { "2027-005-01", "" },
        { "2027-05-01x", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        const auto date = events::parseCsvDate(c.text);
        if (*c.date == '\0') {
            EXPECT_FALSE(date) << c.text;
            continue;
        }
        ASSERT_TRUE(date) << c.text;
        // parseCsvDate's result is converted to year_month_day so it can be printed in the same
        // zero-padded form as the expectations; 16 bytes hold the ten characters and the
        // terminator.
        const std::chrono::year_month_day ymd { *date };
        char shown[16];
        std::snprintf(shown, sizeof shown, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        EXPECT_STREQ(shown, c.date) << c.text;
    }
}

// A day lists all-day events first, then timed ones by their start; events
// that tie keep the order of the files and of the lines.
TEST(EventsOfMonth, OrdersEachDayAsDrawn)
{
    ScratchFolder folder;
    const std::string ics = folder.write("a.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;TZID=Asia/Tokyo:20270510T180000\r\nSUMMARY:夕方\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:2\r\nDTSTART;TZID=Asia/Tokyo:20270510T090000\r\nSUMMARY:朝\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:3\r\nDTSTART;VALUE=DATE:20270510\r\nSUMMARY:終日 ics\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:4\r\nDTSTART;VALUE=DATE:20270508\r\nDTEND;VALUE=DATE:20270512\r\n"
        "SUMMARY:長期\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    // The CSV is passed before the ICS, so on the 10th the all-day 終日 csv comes before 終日 ics. 朝
    // at 09:00 comes before 夕方 at 18:00 although it is written after it. 長期, with DTEND 20270512,
    // is listed on the 8th through the 11th, leaving out the end date itself.
    const std::string csv = folder.write("b.csv", "2027-05-10,終日 csv\n2027-05-09,前日\n");
    EXPECT_EQ(listedMonth({ csv, ics }, 2027, 5, tokyo),
        (std::vector<std::string> { "2027-05-08\t長期", "2027-05-09\t長期", "2027-05-09\t前日", "2027-05-10\t長期",
            "2027-05-10\t終日 csv", "2027-05-10\t終日 ics", "2027-05-10\t朝", "2027-05-10\t夕方",
            "2027-05-11\t長期" }));
}
