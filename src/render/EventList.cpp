/*
 * Lists events per month by date and text. Each occurrence is appended to one string, which is
 * written to the stream only after every month has been read.
 */
#include "EventList.h"

#include "events/Events.h"

namespace pluvane {

using namespace std::chrono;

namespace {

// Writes the lowest `digits` decimal digits of n with leading zeros, using p = 10^d for each
// position. With n=7 and digits=2 the output is "07"; with n=12345 and digits=4 it is "2345",
// because higher digits are dropped.
void number(std::string& line, unsigned n, int digits)
{
    for (int d = digits - 1; d >= 0; --d) {
        unsigned p = 1;
        for (int i = 0; i < d; ++i)
            p *= 10;
        line += static_cast<char>('0' + n / p % 10);
    }
}

} // namespace

void printEventList(const std::vector<std::string>& files, const std::vector<int>& years,
    const std::vector<int>& months, const events::CalendarZone& zone, std::ostream& out)
{
    // Nothing reaches `out` until the loops finish, so an exception from eventsOfMonth leaves the
    // stream untouched.
    std::string text;
    for (const int y : years)
        for (const int m : months)
            for (const events::EventOccurrence& o :
                events::eventsOfMonth(files, year { y } / month { static_cast<unsigned>(m) }, zone)) {
                number(text, static_cast<unsigned>(static_cast<int>(o.date.year())), 4);
                text += '-';
                number(text, static_cast<unsigned>(o.date.month()), 2);
                text += '-';
                number(text, static_cast<unsigned>(o.date.day()), 2);
                text += '\t';
                text += o.text;
                text += '\n';
            }
    out << text;
}

} // namespace pluvane
