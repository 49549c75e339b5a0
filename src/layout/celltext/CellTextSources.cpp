#include "CellTextSources.h"

#include "AlmanacLines.h"
#include "HolidayNames.h"

namespace pluvane {

std::vector<std::unique_ptr<CellTextSource>> cellTextSources(const CalendarSettings& settings)
{
    std::vector<std::unique_ptr<CellTextSource>> sources;
    for (CellTextKind kind : allCellTextKinds) {
        if (!settings.cellText.contains(kind))
            continue;
        if (kind == CellTextKind::Holiday) {
            if (settings.holidays == HolidayCalendar::Japan)
                sources.push_back(std::make_unique<HolidayNames>());
        } else {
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
