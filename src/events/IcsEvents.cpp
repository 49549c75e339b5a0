#include "IcsEvents.h"

#include "EventFileError.h"
#include "FileText.h"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>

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
    std::string text;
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
        if (!lines.empty() && !physical.empty() && (physical.front() == ' ' || physical.front() == '\t'))
            lines.back().text.append(physical.substr(1));
        else
            lines.push_back({ number, std::string(physical) });
    }
    return lines;
}

// "BEGIN" or "END" with the component's name, for a line that opens or
// closes one.
bool componentLine(const std::string& line, std::string_view word, std::string& name)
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
        if (line.text.empty())
            continue;
        std::string name;
        if (open.empty()) {
            if (!componentLine(line.text, "BEGIN", name) || name != "VCALENDAR") {
                if (!seenCalendar)
                    throw EEventFileError(
                        file, line.number, "not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
                throw EEventFileError(
                    file, line.number, quoted(line.text) + " is outside BEGIN:VCALENDAR and END:VCALENDAR");
            }
            seenCalendar = true;
            open.emplace_back(name, i);
        } else if (componentLine(line.text, "BEGIN", name)) {
            open.emplace_back(name, i);
        } else if (componentLine(line.text, "END", name)) {
            if (name != open.back().first)
                throw EEventFileError(
                    file, line.number, quoted(line.text) + " does not close BEGIN:" + open.back().first);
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
        if (line.text.empty() || componentLine(line.text, "BEGIN", name) || componentLine(line.text, "END", name))
            continue;
        const std::string probe
            = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n" + line.text + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const Component c(icalparser_parse_string(probe.c_str()));
        if (!c)
            continue;
        if (const std::string fault = firstFault(c.get()); !fault.empty())
            throw EEventFileError(file, line.number, quoted(line.text) + " is not valid iCalendar", fault);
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
    EventReader(const std::string& file, const std::vector<Line>& lines, Block block, icalcomponent* calendar,
        icalcomponent* event)
        : m_file(file)
        , m_lines(lines)
        , m_block(block)
        , m_calendar(calendar)
        , m_event(event)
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
            const std::string head = upper(m_lines[i].text.substr(0, property.size() + 1));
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
                return line.text;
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
        icaltimezone* zone = tzid ? icalcomponent_get_timezone(m_calendar, tzid) : nullptr;
        if (!zone && tzid)
            zone = icaltimezone_get_builtin_timezone(tzid);
        if (!zone && tzid)
            zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
        if (!zone)
            fail(property, "unknown time zone '" + shortened(tzid ? tzid : "") + "'");
        t.zone = zone;
        return t;
    }

    icalcomponent* event() const { return m_event; }

private:
    const std::string& m_file;
    const std::vector<Line>& m_lines;
    Block m_block;
    icalcomponent* m_calendar;
    icalcomponent* m_event;
};

// Where the month begins and ends, as dates and as instants in the
// calendar's zone.
struct MonthWindow {
    sys_days first;
    sys_days last;
    sys_seconds start;
    sys_seconds end;
};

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
        return instantOf(other) == instantOf(t);
    }

private:
    const CalendarZone& m_zone;
    const MonthWindow& m_window;
    bool m_allDay;
    seconds m_length;
    int m_lengthDays;
};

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
            times.lengthDays = static_cast<int>((dayOf(end) - dayOf(times.start)).count());
        else
            times.length = e.instantOf(end) - e.instantOf(times.start);
    } else if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype duration = icalproperty_get_duration(d);
        const long long sign = duration.is_neg ? -1 : 1;
        const long long wholeDays = static_cast<long long>(duration.weeks) * 7 + duration.days;
        if (times.start.is_date)
            times.lengthDays = static_cast<int>(sign * wholeDays);
        else
            times.length = seconds { sign
                * (wholeDays * 86400 + static_cast<long long>(duration.hours) * 3600 + duration.minutes * 60
                    + duration.seconds) };
    }
    times.lengthDays = std::clamp(times.lengthDays, 1, 100000);
    times.length = std::clamp(times.length, seconds { 0 }, seconds { 100000LL * 86400 });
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
                m_file, m_lines, i < blocks.size() ? blocks[i] : Block {}, events[i].first, events[i].second);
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
        const RecurIterator it(icalrecur_iterator_new(rule, times.start));
        if (!it)
            r.fail("RRULE", quoted(r.lineText("RRULE")) + " cannot be expanded");
        // Without a COUNT the rule may start near the month: two days more
        // than the event lasts covers any difference of zones.
        if (rule.count == 0) {
            const int back = std::max(times.lengthDays, static_cast<int>(times.length.count() / 86400) + 1) + 2;
            const year_month_day from { m_window.first - days { back } };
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
