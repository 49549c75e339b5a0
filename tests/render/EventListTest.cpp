/*
 * Checks the renderer's --list-events output, always by running the render program as a separate
 * process and reading what it prints. One test compares each month's listing, text for text, with
 * a Python reference script. Another picks the lines of single RFC 5545 examples and checks which
 * days they fall on. A third shows that the TZ environment variable stands in for a missing
 * --timezone. The last checks that a bad events file or a clashing set of options ends the run
 * with one exact error line and writes no output. listEvents builds the command line shared by the
 * first two.
 */
#include "RenderProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pluvane::fixtures;

namespace {

// Ends in a slash, so a bare file name such as "school.ics" can be appended directly.
const QString eventsDir = QStringLiteral(PLUVANE_TEST_DATA_DIR "/events/");
// Empty when the build found no python3, which makes the reference test skip rather than fail.
const QString python = QStringLiteral(PLUVANE_PYTHON3);
const QString referenceScript = QStringLiteral(PLUVANE_SOURCE_DIR "/scripts/events-reference.py");

// Always passes --timezone, so these listings do not depend on the TZ of the machine running the
// tests.
ProcessResult listEvents(const QString& file, int year, int month, const QString& zone)
{
    return runRenderer({ "--list-events", "--events", eventsDir + file, "--year", QString::number(year), "--month",
        QString::number(month), "--timezone", zone });
}

} // namespace

// Recurrences, moved and cancelled occurrences and time zones, each month
// as python3-recurring-ical-events (over dateutil and pytz) works it out.
TEST(EventList, AgreesWithAnIndependentExpansion)
{
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // Each case is one file, one month and one zone, and each is listed separately by both
    // programs, so a failure names exactly which combination disagreed.
    const struct {
        const char* file;
        int year;
        int month;
        const char* zone;
    } cases[] = {
        { "school.ics", 2027, 5, "Asia/Tokyo" },
        { "school.ics", 2027, 5, "America/New_York" },
        { "overrides.ics", 2027, 6, "Asia/Tokyo" },
        { "overrides.ics", 2027, 6, "UTC" },
        { "overrides.ics", 2027, 7, "America/Los_Angeles" },
        { "outlook-vtimezone.ics", 2027, 3, "Asia/Tokyo" },
        { "outlook-vtimezone.ics", 2027, 3, "America/Los_Angeles" },
        { "outlook-vtimezone.ics", 2027, 11, "Europe/Berlin" },
        { "floating-and-multiday.ics", 2027, 7, "Asia/Tokyo" },
        { "floating-and-multiday.ics", 2027, 7, "Pacific/Auckland" },
        { "floating-and-multiday.ics", 2027, 6, "UTC" },
        { "old-rules.ics", 2027, 2, "Asia/Tokyo" },
        { "old-rules.ics", 2028, 2, "UTC" },
        { "old-rules.ics", 2026, 1, "America/New_York" },
        { "counted-series.ics", 2027, 3, "Asia/Tokyo" },
        { "counted-series.ics", 2027, 4, "Asia/Tokyo" },
        { "counted-series.ics", 2027, 5, "Asia/Tokyo" },
        { "counted-series.ics", 2027, 5, "America/New_York" },
        { "counted-series.ics", 2027, 7, "UTC" },
        { "counted-series.ics", 2028, 2, "UTC" },
        { "dst.ics", 2027, 3, "America/New_York" },
        { "dst.ics", 2027, 3, "Asia/Tokyo" },
        { "dst.ics", 2027, 11, "America/New_York" },
        { "dst.ics", 2027, 11, "Australia/Sydney" },
        { "rfc5545-recurrence-examples.ics", 1997, 9, "America/New_York" },
        { "rfc5545-recurrence-examples.ics", 1998, 2, "Asia/Tokyo" },
        { "rfc5545-recurrence-examples.ics", 2007, 3, "America/New_York" },
    };
    // The reference is run first, so a reference that cannot run ends the test before the renderer
    // is compared.
    for (const auto& c : cases) {
        // The label printed with every failure, for example "dst.ics 2027-3 America/New_York".
        const QString where = QString("%1 %2-%3 %4").arg(c.file).arg(c.year).arg(c.month).arg(c.zone);
        const auto reference = runProgram(
            python, { referenceScript, eventsDir + c.file, QString::number(c.year), QString::number(c.month), c.zone });
        // Exit status 77 from the script is taken as a skip, with its stderr as the reason;
        // GTEST_SKIP returns from the whole test, so the cases after it are not run either.
        if (reference.status == 77)
            GTEST_SKIP() << reference.err.toStdString();
        ASSERT_EQ(reference.status, 0) << where.toStdString() << ": " << reference.err.toStdString();
        const auto listed = listEvents(c.file, c.year, c.month, c.zone);
        ASSERT_EQ(listed.status, 0) << where.toStdString() << ": " << listed.err.toStdString();
        // Guards against both programs printing nothing, which would still pass the equality check
        // below.
        EXPECT_FALSE(listed.out.isEmpty()) << where.toStdString();
        // The whole listing must match exactly, including the order of lines and every separator.
        EXPECT_EQ(listed.out.toStdString(), reference.out.toStdString()) << where.toStdString();
    }
}

// The examples of recurrence rules in RFC 5545 (section 3.8.5.3), each
// starting 9:00 in New York, on the days of the month the RFC lists.
TEST(EventList, ListsTheRfcRecurrenceExamples)
{
    // days holds one entry per occurrence, so a day appears as often as it recurs; "Every 15
    // minutes for 6 occurrences" gives the 2nd six times, and an empty list means no occurrence at
    // all in that month.
    const struct {
        int year;
        int month;
        const char* summary;
        std::vector<int> days;
    } cases[] = {
        { 1997, 9, "Daily for 10 occurrences", { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 1997, 9, "Every 10 days, 5 occurrences", { 2, 12, 22 } },
        { 1997, 9, "Every other week - forever", { 2, 16, 30 } },
        { 1997, 9, "Weekly on Tuesday and Thursday for five weeks", { 2, 4, 9, 11, 16, 18, 23, 25, 30 } },
        { 1997, 9, "Every other week on Monday, Wednesday, and Friday until December 24, 1997",
            { 1, 3, 5, 15, 17, 19, 29 } },
        { 1997, 9, "Every other week on Tuesday and Thursday, for 8 occurrences", { 2, 4, 16, 18, 30 } },
        { 1997, 9, "Monthly on the first Friday for 10 occurrences", { 5 } },
        { 1997, 9, "Every other month on the first and last Sunday of the month for 10 occurrences", { 7, 28 } },
        { 1997, 9, "Monthly on the third-to-the-last day of the month, forever", { 28 } },
        { 1997, 9, "Every 18 months on the 10th thru 15th of the month for 10 occurrences",
            { 10, 11, 12, 13, 14, 15 } },
        { 1997, 9, "The first Saturday that follows the first Sunday of the month, forever", { 13 } },
        { 1997, 9, "The third instance of Tuesday, Wednesday, or Thursday, for the next 3 months", { 4 } },
        { 1997, 9, "Every 15 minutes for 6 occurrences", { 2, 2, 2, 2, 2, 2 } },
        { 1997, 9, "Every Friday the 13th, forever", {} },
        { 1998, 2, "Every Friday the 13th, forever", { 13 } },
        { 1998, 2, "The second-to-last weekday of the month", { 26 } },
        { 1997, 8, "WKST=MO changes the weeks", { 5, 10, 19, 24 } },
        { 1997, 8, "WKST=SU changes the weeks", { 5, 17, 19, 31 } },
        { 1998, 1, "Every day in January, for 3 years",
            { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                30, 31 } },
        { 1997, 3, "Every Thursday in March, forever", { 13, 20, 27 } },
        { 1997, 5, "Every 20th Monday of the year, forever", { 19 } },
        { 1997, 5, "Monday of week number 20, forever", { 12 } },
        { 2007, 3, "An invalid date is ignored", { 15, 30 } },
    };
    // Every case lists the same file in New York; the zone matters because each example starts at
    // 9:00 local time.
    for (const auto& c : cases) {
        const auto listed = listEvents("rfc5545-recurrence-examples.ics", c.year, c.month, "America/New_York");
        ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
        std::vector<int> days;
        // section('\t', 1) keeps everything after the first tab, so the summary must equal the
        // rest of the line, not just its start.
        for (const QString& line : listed.out.split('\n', Qt::SkipEmptyParts))
            if (line.section('\t', 1) == c.summary)
                days.push_back(line.mid(8, 2).toInt());
        // Comparing whole vectors checks the count and the order of the days, not only which days
        // appear.
        EXPECT_EQ(days, c.days) << c.summary << ' ' << c.year << '-' << c.month;
    }
}

// Without --timezone, timed events fall on the days of the environment's TZ.
TEST(EventList, UsesTheEnvironmentsZoneByDefault)
{
    // No --timezone here, so the zone must come from the environment.
    const QStringList args { "--list-events", "--events", eventsDir + "dst.ics", "--year", "2027", "--month", "3" };
    const auto named = runRenderer(args + QStringList { "--timezone", "America/New_York" });
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    // Both a zone-database name and a POSIX TZ rule string with the same offsets and switch dates
    // must list exactly what the explicit --timezone does.
    for (const char* tz : { "America/New_York", "EST5EDT,M3.2.0,M11.1.0" }) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TZ", tz);
        // The program is started directly so that TZ can be set in its environment.
        const auto fromEnvironment = runProgram(renderProgram, args, environment);
        EXPECT_EQ(fromEnvironment.out, named.out) << tz;
    }
    QProcessEnvironment japan = QProcessEnvironment::systemEnvironment();
    japan.insert("TZ", "Asia/Tokyo");
    const auto tokyo = runProgram(renderProgram, args, japan);
    // Under Tokyo time the "Late show" occurrence moves onto 8 March, which shows that the
    // environment's zone was used at all.
    EXPECT_TRUE(tokyo.out.contains("2027-03-08\tLate show\n")) << tokyo.out.toStdString();
    EXPECT_NE(tokyo.out, named.out);
}

// A bad file is one line naming the file and line, status 1, and nothing
// printed or written; options that cannot go together are usage errors.
TEST(EventList, RefusesBadFilesAndOptions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bad = dir.filePath("events.csv");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2027-05-01,ok\n2027-13-01,bad\n");
    f.close();
    // The valid school.ics comes first, yet the bad second file fails the whole run, and nothing
    // from the good file may be printed.
    const auto listed = runRenderer(
        { "--list-events", "--events", eventsDir + "school.ics", "--events", bad, "--year", "2027", "--month", "5" });
    EXPECT_EQ(listed.status, 1);
    EXPECT_TRUE(listed.out.isEmpty()) << listed.out.toStdString();
    // The message is the program prefix, the file's path, a colon and the line number, then the
    // offending text in quotes.
    EXPECT_EQ(listed.err, "pluvane-render: " + bad + ":2: '2027-13-01' is not a date\n");

    // None of the usage cases below may create this file, which is checked after the loop.
    const QString picture = dir.filePath("may.pdf");
    const struct {
        QStringList args;
        const char* message;
    } usage[] = {
        { { "--list-events", "--year", "2027" }, "--list-events needs --events FILE" },
        { { "--list-events", "--events", bad, "--timezone", "Mars/Olympus" },
            "--timezone needs a zone of the time-zone database such as Asia/Tokyo, not 'Mars/Olympus'" },
        { { "--list-events", "--events", bad, "-o", picture },
            "--list-events prints the list only: leave out -o, --info, --list-holidays and --list-almanac" },
        { { "--events", bad, "--page", "a4", "--layout", "year", "-o", picture },
            "--events draws in a month's cells: a --layout year page does not show events" },
    };
    // Usage errors exit with status 2 rather than the bad file's 1, print the exact message on one
    // line and print nothing on stdout.
    for (const auto& u : usage) {
        const auto r = runRenderer(u.args);
        EXPECT_EQ(r.status, 2) << u.message;
        EXPECT_EQ(r.err.toStdString(), std::string("pluvane-render: ") + u.message + "\n");
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(picture));
}
