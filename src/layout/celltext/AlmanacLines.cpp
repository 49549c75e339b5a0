/*
 * Turns the kept almanac years into at most one line per day for one almanac kind. linesOf walks
 * the span a calendar year at a time and fetches that year's days from almanacYear once. It
 * indexes those days by their count since January 1. textOf picks the field for the kind, and an
 * empty text leaves the day with no lines.
 */
#include "AlmanacLines.h"

#include "layout/almanac/AlmanacYears.h"

namespace pluvane {

namespace {

std::string lunarText(const almanac::LunarDate& date)
{
    // For example, day 15 of leap month 3 gives "旧閏3/15".
    return std::string("旧") + (date.leap ? "閏" : "") + std::to_string(date.month) + "/" + std::to_string(date.day);
}

std::string seasonText(const almanac::AlmanacDay& day)
{
    std::string text;
    for (std::string_view note : day.seasonNotes) {
        if (!text.empty())
            text += "・";
        text += note;
    }
    return text;
}

std::string textOf(CellTextKind kind, const almanac::AlmanacDay& day)
{
    switch (kind) {
    case CellTextKind::Sekki:
        return seasonText(day);
    case CellTextKind::Rokuyo:
        return std::string(almanac::rokuyoName(day.rokuyo));
    case CellTextKind::Lunar:
        return lunarText(day.lunar);
    case CellTextKind::Moon:
        return day.moonPhase ? std::string(almanac::moonPhaseName(*day.moonPhase)) : std::string();
    case CellTextKind::Holiday:
        // Holiday text comes from its own source, so here it yields an empty string and the day
        // gets no line.
        break; // not the almanac's
    }
    return {};
}

} // namespace

std::vector<DayLines> AlmanacLines::linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const
{
    using namespace std::chrono;
    std::vector<DayLines> lines;
    lines.reserve(static_cast<std::size_t>((last - first).count() + 1));
    for (sys_days date = first; date <= last;) {
        const int y = static_cast<int>(year_month_day { date }.year());
        const auto days = almanac::almanacYear(y);
        const sys_days january1 { year { y } / January / 1 };
        // The loop stops at the year's end so that the outer loop loads the next year's days;
        // index 0 is January 1.
        for (; date <= last && year_month_day { date }.year() == year { y }; date += std::chrono::days { 1 }) {
            std::string text = textOf(m_kind, (*days)[static_cast<std::size_t>((date - january1).count())]);
            lines.emplace_back();
            if (!text.empty())
                lines.back().push_back({ std::move(text), CellTextRole::Plain });
        }
    }
    return lines;
}

} // namespace pluvane
