#include "IcsEvents.h"

#include "EventFileError.h"
#include "FileText.h"

#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace pluvane::events {

using namespace std::chrono;

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using RecurIterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;

// More occurrences than this before a rule reaches the month is taken for a
// rule that cannot mean a calendar of days (every second for years).
constexpr int maxStepsOfRule = 200000;

// A line as libical reads it, folded lines joined, with the number of the
// first line in the file.
struct Line {
    int number = 0;
    std::string_view first; // the line in the file
    std::string joined;     // with the lines folded into it, when there are any

    std::string_view text() const { return joined.empty() ? first : std::string_view(joined); }
};

// The lines of one VEVENT, from its BEGIN to its END.
struct Block {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

std::string shortened(std::string_view s)
{
    constexpr std::size_t most = 60;
    if (s.size() <= most)
        return std::string(s);
    // Cut before a UTF-8 continuation byte, never inside a character.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(s.substr(0, cut)) + "…";
}

std::string quoted(std::string_view line)
{
    return "'" + shortened(line) + "'";
}

std::vector<Line> unfoldedLines(std::string_view text)
{
    std::vector<Line> lines;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view physical = text.substr(at, end - at);
        if (physical.ends_with('\r'))
            physical.remove_suffix(1);
        ++number;
        at = end + 1;
        if (!lines.empty() && !physical.empty() && (physical.front() == ' ' || physical.front() == '\t')) {
            Line& line = lines.back();
            if (line.joined.empty())
                line.joined = line.first;
            line.joined.append(physical.substr(1));
        } else {
            lines.push_back({ number, physical, {} });
        }
    }
    return lines;
}

// "BEGIN" or "END" with the component's name, for a line that opens or
// closes one.
bool componentLine(std::string_view line, std::string_view word, std::string& name)
{
    const std::string u = upper(line.substr(0, word.size() + 1));
    if (u.size() != word.size() + 1 || u.compare(0, word.size(), word) != 0 || u.back() != ':')
        return false;
    name = upper(line.substr(word.size() + 1));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    return true;
}

// Checks that BEGIN and END pair up inside VCALENDAR and returns where each
// event of a calendar is.
std::vector<Block> eventBlocks(const std::string& file, const std::vector<Line>& lines)
{
    std::vector<Block> blocks;
    std::vector<std::pair<std::string, std::size_t>> open;
    bool seenCalendar = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.text().empty())
            continue;
        std::string name;
        if (open.empty()) {
            if (!componentLine(line.text(), "BEGIN", name) || name != "VCALENDAR") {
                if (!seenCalendar)
                    throw EEventFileError(
                        file, line.number, "not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
                throw EEventFileError(
                    file, line.number, quoted(line.text()) + " is outside BEGIN:VCALENDAR and END:VCALENDAR");
            }
            seenCalendar = true;
            open.emplace_back(name, i);
        } else if (componentLine(line.text(), "BEGIN", name)) {
            open.emplace_back(name, i);
        } else if (componentLine(line.text(), "END", name)) {
            if (name != open.back().first)
                throw EEventFileError(
                    file, line.number, quoted(line.text()) + " does not close BEGIN:" + open.back().first);
            if (name == "VEVENT" && open.size() == 2)
                blocks.push_back({ open.back().second, i });
            open.pop_back();
        }
    }
    if (!seenCalendar)
        throw EEventFileError(file, lines.empty() ? 1 : lines.back().number,
            "not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
    if (!open.empty())
        throw EEventFileError(
            file, lines[open.back().second].number, "'BEGIN:" + open.back().first + "' is never closed");
    return blocks;
}

// libical's description of the first fault it marked in a component.
std::string firstFault(icalcomponent* c)
{
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY))
        return icalproperty_get_xlicerror(p);
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        std::string fault = firstFault(child);
        if (!fault.empty())
            return fault;
    }
    return {};
}

// libical marks a fault inside the tree it builds, without saying where the
// line was. The file held one, so each line is read again on its own to
// find the first that libical cannot read.
[[noreturn]] void throwFirstFault(const std::string& file, const std::vector<Line>& lines, icalcomponent* root)
{
    for (const Line& line : lines) {
        std::string name;
        if (line.text().empty() || componentLine(line.text(), "BEGIN", name) || componentLine(line.text(), "END", name))
            continue;
        const std::string probe
            = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n" + std::string(line.text()) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const Component c(icalparser_parse_string(probe.c_str()));
        if (!c)
            continue;
        if (const std::string fault = firstFault(c.get()); !fault.empty())
            throw EEventFileError(file, line.number, quoted(line.text()) + " is not valid iCalendar", fault);
    }
    throw EEventFileError(file, 1, "is not valid iCalendar", firstFault(root));
}

sys_days dayOf(const icaltimetype& t)
{
    return sys_days { year { t.year } / month { static_cast<unsigned>(t.month) }
        / day { static_cast<unsigned>(t.day) } };
}

bool validTime(const icaltimetype& t)
{
    const year_month_day date { year { t.year }, month { static_cast<unsigned>(t.month) },
        day { static_cast<unsigned>(t.day) } };
    return t.year >= 1 && t.year <= 9999 && date.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60
        && t.second >= 0 && t.second <= 60;
}

// One VEVENT and what is needed to say where its faults are.
class EventReader {
public:
    using ZoneCache = std::map<std::string, std::pair<icalcomponent*, icaltimezone*>, std::less<>>;

    EventReader(const std::string& file, const std::vector<Line>& lines, Block block, icalcomponent* calendar,
        icalcomponent* event, ZoneCache& zones)
        : m_file(file)
        , m_lines(lines)
        , m_block(block)
        , m_calendar(calendar)
        , m_event(event)
        , m_zones(zones)
    {
    }

    [[noreturn]] void fail(const std::string& property, const std::string& what) const
    {
        throw EEventFileError(m_file, lineOf(property), what);
    }

    // The line of the event's first property of that name, else of its BEGIN.
    int lineOf(const std::string& property) const
    {
        for (std::size_t i = m_block.begin; i <= m_block.end && i < m_lines.size(); ++i) {
            const std::string head = upper(m_lines[i].text().substr(0, property.size() + 1));
            if (head.size() == property.size() + 1 && head.starts_with(property)
                && (head.back() == ':' || head.back() == ';'))
                return m_lines[i].number;
        }
        return m_block.begin < m_lines.size() ? m_lines[m_block.begin].number : 0;
    }

    std::string lineText(const std::string& property) const
    {
        const int number = lineOf(property);
        for (const Line& line : m_lines)
            if (line.number == number)
                return std::string(line.text());
        return property;
    }

    // A date or date-time property's value with its zone: UTC for a time
    // ending in Z, the zone its TZID names, none for a floating time.
    icaltimetype zoned(icalproperty* p, icaltimetype t, const char* property) const
    {
        if (icaltime_is_null_time(t) || !validTime(t))
            fail(property, quoted(lineText(property)) + " is not a date");
        if (t.is_date || icaltime_is_utc(t))
            return t;
        icalparameter* param = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        if (!param) {
            t.zone = nullptr;
            return t;
        }
        const char* tzid = icalparameter_get_tzid(param);
        icaltimezone* zone = tzid ? zoneNamed(tzid) : nullptr;
        if (!zone)
            fail(property, "unknown time zone '" + shortened(tzid ? tzid : "") + "'");
        t.zone = zone;
        return t;
    }

    // The file's VTIMEZONE of that TZID, else the time-zone database's zone;
    // each name is looked up once a file, as every event names one.
    icaltimezone* zoneNamed(const char* tzid) const
    {
        const auto known = m_zones.find(tzid);
        if (known != m_zones.end() && known->second.first == m_calendar)
            return known->second.second;
        icaltimezone* zone = icalcomponent_get_timezone(m_calendar, tzid);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(tzid);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
        m_zones[tzid] = { m_calendar, zone };
        return zone;
    }

    icalcomponent* event() const { return m_event; }

private:
    const std::string& m_file;
    const std::vector<Line>& m_lines;
    Block m_block;
    icalcomponent* m_calendar;
    icalcomponent* m_event;
    ZoneCache& m_zones; // by TZID, with the calendar it was found for
};

// Where the month begins and ends, as dates and as instants in the
// calendar's zone.
struct MonthWindow {
    sys_days first;
    sys_days last;
    sys_seconds start;
    sys_seconds end;
};

// The day a time's fields name, whatever its zone.
std::chrono::sys_days wallDay(const icaltimetype& t)
{
    using namespace std::chrono;
    return sys_days { year { t.year } / month { static_cast<unsigned>(t.month) }
        / day { static_cast<unsigned>(t.day) } };
}

// Turns occurrence starts into spans of the month.
class Expansion {
public:
    Expansion(
        const CalendarZone& zone, const MonthWindow& window, const icaltimetype& start, seconds length, int lengthDays)
        : m_zone(zone)
        , m_window(window)
        , m_allDay(start.is_date)
        , m_length(length)
        , m_lengthDays(lengthDays)
    {
    }

    sys_seconds instantOf(const icaltimetype& t) const
    {
        if (icaltime_is_utc(t))
            return sys_seconds { seconds { icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone()) } };
        if (t.zone)
            return sys_seconds { seconds { icaltime_as_timet_with_zone(t, const_cast<icaltimezone*>(t.zone)) } };
        return m_zone.instantOf(year_month_day { dayOf(t) }, seconds { t.hour * 3600 + t.minute * 60 + t.second });
    }

    EventSpan spanAt(const icaltimetype& t) const
    {
        EventSpan span;
        span.allDay = m_allDay;
        if (m_allDay) {
            span.firstDay = dayOf(t);
            span.lastDay = span.firstDay + days { std::max(m_lengthDays, 1) - 1 };
            span.start = sys_seconds { span.firstDay };
        } else {
            span.start = instantOf(t);
            span.end = span.start + m_length;
        }
        return span;
    }

    bool afterMonth(const EventSpan& s) const
    {
        return s.allDay ? s.firstDay > m_window.last : s.start >= m_window.end;
    }

    bool touchesMonth(const EventSpan& s) const
    {
        if (s.allDay)
            return s.firstDay <= m_window.last && s.lastDay >= m_window.first;
        const bool endsInside = s.end > m_window.start || (s.end == s.start && s.start >= m_window.start);
        return endsInside && s.start < m_window.end;
    }

    // Whether `other` (an EXDATE or a RECURRENCE-ID) names the occurrence
    // starting at t: a date names the occurrences of that day.
    bool names(const icaltimetype& other, const icaltimetype& t) const
    {
        if (other.is_date || t.is_date)
            return other.year == t.year && other.month == t.month && other.day == t.day;
        // Wall clocks differ from UTC by less than a day and a half, so times
        // days apart never name one instant; they are not converted, as a
        // far year would have libical work out a zone's changes up to it.
        if (std::abs((wallDay(other) - wallDay(t)).count()) > 3)
            return false;
        return instantOf(other) == instantOf(t);
    }

private:
    const CalendarZone& m_zone;
    const MonthWindow& m_window;
    bool m_allDay;
    seconds m_length;
    int m_lengthDays;
};

bool noneOf(const short* list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

bool allWithin(const short* list, int size, int most)
{
    for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        if (list[i] > most || list[i] < -most)
            return false;
    return true;
}

bool weekdaysWithin(const short* byDay, int most)
{
    for (int i = 0; i < ICAL_BY_DAY_SIZE && byDay[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int position = icalrecurrencetype_day_position(byDay[i]);
        if (position > most || position < -most)
            return false;
    }
    return true;
}

// Whether every period of the rule (every day, week, month or year) holds
// at least one occurrence. Said only of the shapes where that is plain: a
// part that can empty a period (the 31st, a fifth Monday, a week number,
// BYSETPOS) makes it "not known".
bool fillsEveryPeriod(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.rscale && *rule.rscale)
        return false;
    if (!noneOf(rule.by_set_pos) || !noneOf(rule.by_week_no) || !noneOf(rule.by_year_day))
        return false;
    const bool byDay = !noneOf(rule.by_day);
    const bool byMonthDay = !noneOf(rule.by_month_day);
    const bool byMonth = !noneOf(rule.by_month);
    const bool byTime = !noneOf(rule.by_hour) || !noneOf(rule.by_minute) || !noneOf(rule.by_second);
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE:
        return !byDay && !byMonthDay && !byMonth && !byTime;
    case ICAL_DAILY_RECURRENCE:
        return !byDay && !byMonthDay && !byMonth;
    case ICAL_WEEKLY_RECURRENCE:
        return !byMonthDay && !byMonth && weekdaysWithin(rule.by_day, 0);
    case ICAL_MONTHLY_RECURRENCE:
        if (byMonth || (byDay && byMonthDay))
            return false;
        if (byDay)
            return weekdaysWithin(rule.by_day, 4);
        return byMonthDay ? allWithin(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE, 28) : start.day <= 28;
    case ICAL_YEARLY_RECURRENCE:
        if (byDay && byMonthDay)
            return false;
        if (byDay)
            return byMonth && weekdaysWithin(rule.by_day, 4);
        if (byMonthDay)
            return allWithin(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE, 28);
        return byMonth ? start.day <= 28 : !(start.month == 2 && start.day == 29);
    case ICAL_NO_RECURRENCE:
        break;
    }
    return false;
}

// How many days after its start a rule with a COUNT can reach at most,
// when every period holds an occurrence; none when that is not known, and
// the rule is followed to its end. A step of libical's iterator costs some
// microseconds (it works through ICU's calendar), so a series that ended
// years before the month is better not walked.
std::optional<long long> daysReachedByCount(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.count <= 0 || !fillsEveryPeriod(rule, start))
        return std::nullopt;
    // One period more for the one DTSTART falls in.
    const long long periods = (static_cast<long long>(rule.count) + 1) * std::max<short>(rule.interval, 1);
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return periods / 86400 + 1;
    case ICAL_MINUTELY_RECURRENCE:
        return periods / 1440 + 1;
    case ICAL_HOURLY_RECURRENCE:
        return periods / 24 + 1;
    case ICAL_DAILY_RECURRENCE:
        return periods;
    case ICAL_WEEKLY_RECURRENCE:
        return periods * 7;
    case ICAL_MONTHLY_RECURRENCE:
        return periods * 31;
    case ICAL_YEARLY_RECURRENCE:
        return periods * 366;
    case ICAL_NO_RECURRENCE:
        break;
    }
    return std::nullopt;
}

int entriesOf(const short* list, int size)
{
    int n = 0;
    while (n < size && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// At most how many occurrences one period of the rule (a day, week or
// month) holds; none when that is not plain.
std::optional<int> mostPerPeriod(const icalrecurrencetype& rule)
{
    if (rule.rscale && *rule.rscale)
        return std::nullopt;
    if (!noneOf(rule.by_set_pos) || !noneOf(rule.by_week_no) || !noneOf(rule.by_year_day) || !noneOf(rule.by_hour)
        || !noneOf(rule.by_minute) || !noneOf(rule.by_second))
        return std::nullopt;
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return 1;
    case ICAL_WEEKLY_RECURRENCE:
        return std::max(1, entriesOf(rule.by_day, ICAL_BY_DAY_SIZE));
    case ICAL_MONTHLY_RECURRENCE: {
        if (const int monthDays = entriesOf(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE))
            return monthDays;
        int most = 0;
        for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
            most += icalrecurrencetype_day_position(rule.by_day[i]) == 0 ? 5 : 1;
        return std::max(1, most);
    }
    default:
        return std::nullopt;
    }
}

// How many days after its start a rule's occurrence number `index` (from 0)
// comes at the earliest; none when that is not known.
std::optional<long long> leastDaysToOccurrence(const icalrecurrencetype& rule, long long index)
{
    const auto most = mostPerPeriod(rule);
    if (!most)
        return std::nullopt;
    // The period it falls in at the earliest; the first is the start's own.
    const long long period = index / *most;
    if (period == 0)
        return 0;
    const long long shortest = rule.freq == ICAL_DAILY_RECURRENCE ? 1 : rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 : 28;
    // The start may be the last day of its period.
    return (period * std::max<short>(rule.interval, 1) - 1) * shortest + 1;
}

// The longest event read; a longer one is taken to end there (274 years).
constexpr long long maxDays = 100000;

struct EventTimes {
    icaltimetype start;
    seconds length { 0 };
    int lengthDays = 1;
};

EventTimes timesOf(const EventReader& r, const CalendarZone& zone, const MonthWindow& window)
{
    icalcomponent* c = r.event();
    icalproperty* startProperty = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        r.fail("BEGIN", "the event has no DTSTART");
    EventTimes times;
    times.start = r.zoned(startProperty, icalproperty_get_dtstart(startProperty), "DTSTART");
    const Expansion e(zone, window, times.start, seconds { 0 }, 1);
    if (icalproperty* endProperty = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = r.zoned(endProperty, icalproperty_get_dtend(endProperty), "DTEND");
        if (times.start.is_date)
            times.lengthDays
                = static_cast<int>(std::clamp<long long>((dayOf(end) - dayOf(times.start)).count(), 1, maxDays));
        else
            times.length = e.instantOf(end) - e.instantOf(times.start);
    } else if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype duration = icalproperty_get_duration(d);
        const long long sign = duration.is_neg ? -1 : 1;
        const long long wholeDays = static_cast<long long>(duration.weeks) * 7 + duration.days;
        if (times.start.is_date)
            times.lengthDays = static_cast<int>(std::clamp<long long>(sign * wholeDays, 1, maxDays));
        else
            times.length = seconds { sign
                * (wholeDays * 86400 + static_cast<long long>(duration.hours) * 3600 + duration.minutes * 60
                    + duration.seconds) };
    }
    times.length = std::clamp(times.length, seconds { 0 }, seconds { maxDays * 86400 });
    return times;
}

// The values of every property of a kind (EXDATE, RDATE), each with its zone.
std::vector<icaltimetype> datesOf(const EventReader& r, icalproperty_kind kind, const char* name)
{
    std::vector<icaltimetype> dates;
    icalcomponent* c = r.event();
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind)) {
        icaltimetype t;
        if (kind == ICAL_RDATE_PROPERTY) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        } else {
            t = icalproperty_get_exdate(p);
        }
        dates.push_back(r.zoned(p, t, name));
    }
    return dates;
}

class CalendarReader {
public:
    CalendarReader(
        const std::string& file, const std::vector<Line>& lines, const CalendarZone& zone, MonthWindow window)
        : m_file(file)
        , m_lines(lines)
        , m_zone(zone)
        , m_window(window)
    {
    }

    std::vector<EventSpan> read(icalcomponent* root, const std::vector<Block>& blocks)
    {
        std::vector<std::pair<icalcomponent*, icalcomponent*>> events; // calendar, event
        if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
            collect(root, events);
        else
            for (icalcomponent* cal = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); cal;
                 cal = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
                collect(cal, events);
        // Moved or changed occurrences first, so the series knows which of
        // its own to leave out.
        std::vector<EventReader> readers;
        for (std::size_t i = 0; i < events.size(); ++i)
            readers.emplace_back(
                m_file, m_lines, i < blocks.size() ? blocks[i] : Block {}, events[i].first, events[i].second, m_zones);
        for (const EventReader& r : readers) {
            icalproperty* id = icalcomponent_get_first_property(r.event(), ICAL_RECURRENCEID_PROPERTY);
            if (id)
                m_replaced[uidOf(r.event())].push_back(r.zoned(id, icalproperty_get_recurrenceid(id), "RECURRENCE-ID"));
        }
        std::vector<EventSpan> spans;
        for (const EventReader& r : readers)
            addEvent(r, spans);
        return spans;
    }

private:
    static void collect(icalcomponent* calendar, std::vector<std::pair<icalcomponent*, icalcomponent*>>& events)
    {
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            events.emplace_back(calendar, e);
    }

    static std::string uidOf(icalcomponent* event)
    {
        const char* uid = icalcomponent_get_uid(event);
        return uid ? uid : "";
    }

    void addEvent(const EventReader& r, std::vector<EventSpan>& spans)
    {
        icalcomponent* c = r.event();
        const EventTimes times = timesOf(r, m_zone, m_window);
        const bool cancelled = icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED;
        const bool isOverride = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        const Expansion e(m_zone, m_window, times.start, times.length, times.lengthDays);
        const char* summary = icalcomponent_get_summary(c);
        const std::string text = oneLineText(summary ? summary : "");
        if (cancelled)
            return;
        if (isOverride) {
            // One occurrence, where it now is; its rules, if any, are the series'.
            EventSpan span = e.spanAt(times.start);
            if (e.touchesMonth(span)) {
                span.text = text;
                spans.push_back(std::move(span));
            }
            return;
        }
        const std::vector<icaltimetype> excluded = datesOf(r, ICAL_EXDATE_PROPERTY, "EXDATE");
        const auto replacedIt = m_replaced.find(uidOf(c));
        const auto shown = [&](const icaltimetype& t) {
            const auto named = [&](const icaltimetype& other) { return e.names(other, t); };
            if (std::any_of(excluded.begin(), excluded.end(), named))
                return false;
            return replacedIt == m_replaced.end()
                || std::none_of(replacedIt->second.begin(), replacedIt->second.end(), named);
        };
        std::vector<EventSpan> found;
        const auto consider = [&](const icaltimetype& t) {
            EventSpan span = e.spanAt(t);
            if (e.touchesMonth(span) && shown(t))
                found.push_back(std::move(span));
            return !e.afterMonth(span);
        };
        consider(times.start);
        for (const icaltimetype& t : datesOf(r, ICAL_RDATE_PROPERTY, "RDATE")) {
            icaltimetype moved = t;
            if (times.start.is_date && !t.is_date)
                moved.is_date = 1;
            consider(moved);
        }
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY))
            expandRule(r, p, times, consider);
        // An occurrence named twice (by DTSTART and the rule, or an RDATE) is one.
        std::sort(found.begin(), found.end(), [](const EventSpan& a, const EventSpan& b) { return a.start < b.start; });
        found.erase(std::unique(found.begin(), found.end(),
                        [](const EventSpan& a, const EventSpan& b) { return a.start == b.start; }),
            found.end());
        for (EventSpan& span : found) {
            span.text = text;
            spans.push_back(std::move(span));
        }
    }

    template <typename Consider>
    void expandRule(const EventReader& r, icalproperty* p, const EventTimes& times, Consider& consider)
    {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE)
            r.fail("RRULE", quoted(r.lineText("RRULE")) + " is not valid iCalendar");
        // BYSETPOS picks among what the other BY parts give (RFC 5545); alone
        // it can match nothing, which libical searches centuries to find.
        const bool otherParts = !noneOf(rule.by_second) || !noneOf(rule.by_minute) || !noneOf(rule.by_hour)
            || !noneOf(rule.by_day) || !noneOf(rule.by_month_day) || !noneOf(rule.by_year_day)
            || !noneOf(rule.by_week_no) || !noneOf(rule.by_month);
        if (!noneOf(rule.by_set_pos) && !otherParts)
            r.fail("RRULE", quoted(r.lineText("RRULE")) + " cannot be expanded");
        // A COUNT that surely ends after the month cuts none of the month's
        // occurrences: the rule without it is started near the month rather
        // than walked from its start.
        bool countEndsAfter = false;
        if (rule.count > 0)
            if (const auto least = leastDaysToOccurrence(rule, rule.count - 1))
                countEndsAfter = dayOf(times.start) + days { *least } > m_window.last + days { 3 };
        icalrecurrencetype open = rule;
        open.count = 0;
        RecurIterator it(icalrecur_iterator_new(countEndsAfter ? open : rule, times.start));
        if (!it && countEndsAfter) {
            countEndsAfter = false;
            it.reset(icalrecur_iterator_new(rule, times.start));
        }
        if (!it)
            r.fail("RRULE", quoted(r.lineText("RRULE")) + " cannot be expanded");
        // A series that ends (two days more for the zones) before the month
        // starts is not walked.
        const long long lasts = std::max<long long>(times.lengthDays, times.length.count() / 86400 + 1);
        if (!icaltime_is_null_time(rule.until) && validTime(rule.until)
            && dayOf(rule.until) + days { lasts + 2 } < m_window.first)
            return;
        if (const auto reach = daysReachedByCount(rule, times.start))
            if (dayOf(times.start) + days { *reach + lasts + 2 } < m_window.first)
                return;
        // Without a COUNT the rule may start near the month: two days more
        // than the event lasts covers any difference of zones.
        if (rule.count == 0 || countEndsAfter) {
            const year_month_day from { m_window.first - days { lasts + 2 } };
            icaltimetype skipTo = times.start;
            skipTo.year = static_cast<int>(from.year());
            skipTo.month = static_cast<int>(static_cast<unsigned>(from.month()));
            skipTo.day = static_cast<int>(static_cast<unsigned>(from.day()));
            skipTo.hour = skipTo.minute = skipTo.second = 0;
            if (icaltime_compare(skipTo, times.start) > 0)
                icalrecur_iterator_set_start(it.get(), skipTo);
        }
        for (int step = 0;; ++step) {
            icaltimetype t = icalrecur_iterator_next(it.get());
            if (icaltime_is_null_time(t))
                return;
            if (step == maxStepsOfRule)
                r.fail("RRULE", quoted(r.lineText("RRULE")) + " repeats too often to be shown");
            t.zone = times.start.zone;
            t.is_date = times.start.is_date;
            if (!consider(t))
                return;
        }
    }

    const std::string& m_file;
    const std::vector<Line>& m_lines;
    const CalendarZone& m_zone;
    MonthWindow m_window;
    std::map<std::string, std::vector<icaltimetype>> m_replaced; // by UID
    EventReader::ZoneCache m_zones;
};

} // namespace

bool looksLikeICalendar(std::string_view bytes)
{
    bytes = withoutByteOrderMark(bytes);
    while (!bytes.empty() && (bytes.front() == '\r' || bytes.front() == '\n' || bytes.front() == ' '))
        bytes.remove_prefix(1);
    return upper(bytes.substr(0, 15)) == "BEGIN:VCALENDAR";
}

std::vector<EventSpan> icsEventSpans(
    const std::string& file, std::string_view bytes, year_month month, const CalendarZone& zone)
{
    const std::string_view body = withoutByteOrderMark(bytes);
    if (const std::size_t bad = firstNonUtf8(body); bad != std::string_view::npos)
        throw EEventFileError(file, lineOfOffset(body, bad), "the text is not UTF-8");
    const std::vector<Line> lines = unfoldedLines(body);
    const std::vector<Block> blocks = eventBlocks(file, lines);

    icalerror_set_errors_are_fatal(0);
    const std::string text(body);
    const Component root(icalparser_parse_string(text.c_str()));
    if (!root)
        throw EEventFileError(file, 1, "is not valid iCalendar");
    if (icalcomponent_count_errors(root.get()) > 0)
        throwFirstFault(file, lines, root.get());

    MonthWindow window;
    window.first = sys_days { month / day { 1 } };
    window.last = sys_days { month / last };
    window.start = zone.instantOf(year_month_day { window.first }, seconds { 0 });
    window.end = zone.instantOf(year_month_day { window.last + days { 1 } }, seconds { 0 });
    CalendarReader reader(file, lines, zone, window);
    return reader.read(root.get(), blocks);
}

} // namespace pluvane::events
