/*
 * Builds the chosen sources in allCellTextKinds' order, putting events at the holiday kind's place
 * even when holiday names are off. cellTextSlots builds them all only to sum their slots.
 */
#include "CellTextSources.h"

#include "AlmanacLines.h"
#include "EventLines.h"
#include "HolidayNames.h"

namespace pluvane {

std::vector<std::unique_ptr<CellTextSource>> cellTextSources(const CalendarSettings& settings)
{
    std::vector<std::unique_ptr<CellTextSource>> sources;
    for (CellTextKind kind : allCellTextKinds) {
        if (kind == CellTextKind::Holiday) {
            if (settings.cellText.contains(kind) && settings.holidays == HolidayCalendar::Japan)
                sources.push_back(std::make_unique<HolidayNames>());
            // The user's events come right after the holiday's name.
            if (!settings.events.empty())
                sources.push_back(
                    std::make_unique<EventLines>(settings.events, settings.eventLines, settings.year, settings.month));
        } else if (settings.cellText.contains(kind)) {
            // Every other chosen kind is an almanac kind, which AlmanacLines reads.
            sources.push_back(std::make_unique<AlmanacLines>(kind));
        }
    }
    return sources;
}

int cellTextSlots(const CalendarSettings& settings)
{
    int slots = 0;
    for (const auto& source : cellTextSources(settings))
        slots += source->lineSlots();
    return slots;
}

} // namespace pluvane
