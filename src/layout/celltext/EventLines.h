#pragma once

#include "CellTextSource.h"
#include "layout/CalendarSettings.h"

#include <span>

namespace pluvane {

// The user's events, one line each, in the order they come (the readers put
// each day's all-day events first, then the rest by start). Every cell keeps
// as many lines as the month's busiest day needs, `eventLines` at most; a
// day with more shows "+N" in its last line. A month without events keeps
// none, so its picture is that of a calendar without them.
class EventLines final : public CellTextSource {
public:
    // `events` must outlive the source: it is read, not copied.
    EventLines(std::span<const DayEvent> events, int eventLines, int year, int month);

    int lineSlots() const override { return m_slots; }
    std::vector<DayLines> linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const override;

private:
    std::span<const DayEvent> m_events;
    int m_slots = 0;
};

} // namespace pluvane
