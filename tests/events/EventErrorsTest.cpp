#include "EventsFixtures.h"

#include "events/EventFileError.h"
#include "events/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

const events::CalendarZone tokyo = *events::CalendarZone::named("Asia/Tokyo");

std::string calendar(const std::string& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + body + "END:VCALENDAR\r\n";
}

std::string event(const std::string& properties)
{
    return "BEGIN:VEVENT\r\nUID:x\r\n" + properties + "END:VEVENT\r\n";
}

// The message of the error reading the file gets, with its reason; empty
// when there is none.
std::string failureOf(const std::string& path)
{
    // Only EEventFileError is caught, so any other exception leaves failureOf and fails the test;
    // a file that reads without fault gives the empty string.
    try {
        events::eventsOfMonth({ path }, std::chrono::year { 2027 } / std::chrono::May, tokyo);
    } catch (const events::EEventFileError& e) {
        return messageWithReason(e);
    }
    return {};
}

} // namespace

// Every fault a file can have, each with its message: the file, the line of
// the fault (where there is one) and what is wrong.
TEST(EventFileErrors, NameTheFileAndTheLine)
{
    const struct {
        // The extension decides the reader: an .ics file holding CSV text is refused as not
        // iCalendar rather than read as CSV.
        const char* name;
        // The NUL case is built with an explicit length of 28 because the string constructor
        // taking only a pointer would stop at the embedded zero byte.
        std::string bytes;
        // The parenthesised tail after some messages is the reason carried by the error, joined on
        // by messageWithReason.
        const char* message; // after the folder
    } cases[] = {
        // CSV
        { "events.csv", "日付,予定\n2027-05-01,a\n\n2027-05-02,b\n2027-05-03,c\n2027-05-04,d\n2027-13-01,e\n",
            "events.csv:7: '2027-13-01' is not a date" },
        { "events.csv", "2027-05-01,2027-05-32,修学旅行\n", "events.csv:1: '2027-05-32' is not a date" },
        { "events.csv", "2027-05-01,a\n遠足,2027-05-02\n", "events.csv:2: '遠足' is not a date" },
        { "events.csv", "2027-05-01,a,b,c\n", "events.csv:1: a row needs date,text or start,end,text" },
        { "events.csv", "予定\n2027-05-01x\n", "events.csv:2: a row needs date,text or start,end,text" },
        { "events.csv", "2027-05-01,\n", "events.csv:1: the row has a date but no text" },
        { "events.csv", "2027-05-01,\"  \"\n", "events.csv:1: the row has a date but no text" },
        { "events.csv", "2027-05-03,2027-05-01,a\n",
            "events.csv:1: the end '2027-05-01' is before the start '2027-05-03'" },
        { "events.csv", "2027-05-01,a\n2027-05-02,\"b\n\nc\n", "events.csv:2: a quoted field is not closed" },
        { "events.csv", "2027-05-01,\"a\nb\"c,\n", "events.csv:2: a quoted field goes on after its closing quote" },
        { "events.csv", "2027-05-01,a\n2027-05-02,\xFF\xFF\n",
            "events.csv:2: the text is neither UTF-8 nor CP932 (Shift_JIS)" },
        { "events.csv", std::string("2027-05-01,a\n\n2027-05-02,b\0c\n", 28),
            "events.csv:3: the text is neither UTF-8 nor CP932 (Shift_JIS)" },
        // iCalendar
        { "events.ics", "date,text\n2027-05-01,a\n",
            "events.ics:1: not an iCalendar file: it does not begin with BEGIN:VCALENDAR" },
        { "events.ics", "", "events.ics:1: not an iCalendar file: it does not begin with BEGIN:VCALENDAR" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\n")) + "BEGIN:VEVENT\r\n",
            "events.ics:8: 'BEGIN:VEVENT' is outside BEGIN:VCALENDAR and END:VCALENDAR" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\nEND:VALARM\r\n")),
            "events.ics:6: 'END:VALARM' does not close BEGIN:VEVENT" },
        { "events.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20270501T100000Z\r\nEND:VEVENT\r\n",
            "events.ics:1: 'BEGIN:VCALENDAR' is never closed" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\nSUMMARY:a\r\nGARBAGE LINE\r\n")),
            "events.ics:7: 'GARBAGE LINE' is not valid iCalendar. (Got a data line, but could not find a property "
            "name or component begin tag: GARBAGE LINE)" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\nRRULE:FREQ=NEVER\r\n")),
            "events.ics:6: 'RRULE:FREQ=NEVER' is not valid iCalendar. (Can't parse as RECUR value in RRULE property. "
            "Removing entire property: FREQ=NEVER)" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\nRRULE:FREQ=DAILY;BYWEEKNO=20\r\n")),
            "events.ics:6: 'RRULE:FREQ=DAILY;BYWEEKNO=20' cannot be expanded" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\nRRULE:FREQ=MONTHLY;BYSETPOS=3\r\n")),
            "events.ics:6: 'RRULE:FREQ=MONTHLY;BYSETPOS=3' cannot be expanded" },
        { "events.ics", calendar(event("DTSTART:20000101T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=900000000\r\n")),
            "events.ics:6: 'RRULE:FREQ=SECONDLY;COUNT=900000000' repeats too often to be shown" },
        { "events.ics", calendar(event("SUMMARY:a\r\n")), "events.ics:3: the event has no DTSTART" },
        { "events.ics", calendar(event("DTSTART;VALUE=DATE:20271301\r\n")),
            "events.ics:5: 'DTSTART;VALUE=DATE:20271301' is not a date" },
        { "events.ics", calendar(event("DTSTART;VALUE=DATE:20270501\r\nEXDATE;VALUE=DATE:20270230\r\n")),
            "events.ics:6: 'EXDATE;VALUE=DATE:20270230' is not a date" },
        { "events.ics", calendar(event("DTSTART;TZID=Mars/Olympus:20270501T100000\r\n")),
            "events.ics:5: unknown time zone 'Mars/Olympus'" },
        { "events.ics", calendar(event("DTSTART:20270501T100000Z\r\nSUMMARY:\xE9\x81\r\n")),
            "events.ics:6: the text is not UTF-8" },
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::string path = folder.write(c.name, c.bytes);
        // The error names the file by the full path it was opened with, so the expected text is
        // the folder, a slash and the message; the bytes are printed when the two differ.
        EXPECT_EQ(failureOf(path), folder.path() + "/" + c.message) << c.bytes;
    }
}

TEST(EventFileErrors, NameAFileThatCannotBeRead)
{
    ScratchFolder folder;
    EXPECT_EQ(failureOf(folder.path() + "/missing.csv"),
        folder.path() + "/missing.csv: cannot be read. (No such file or directory)");
    // Opening the folder itself as a file fails with the system's reason, shown in parentheses
    // like the missing file's.
    EXPECT_EQ(failureOf(folder.path()), folder.path() + ": cannot be read. (Is a directory)");
    const std::string big = folder.write("big.csv", "");
    // One byte past maxEventFileBytes is enough. resize_file fills the file with zero bytes, yet
    // the size message is what comes back, not an encoding fault from that content.
    std::filesystem::resize_file(big, events::maxEventFileBytes + 1);
    EXPECT_EQ(failureOf(big), big + ": is larger than 64 MB");
}
