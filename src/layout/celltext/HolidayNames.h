#pragma once

#include "CellTextSource.h"

namespace pluvane {

// The names of Japan's days off, in the holiday colour. A substitute holiday
// is "振替休日" and a day between two holidays "国民の休日", as calendars
// print them, rather than the lists' "<name> 振替休日" and "休日".
class HolidayNames final : public CellTextSource {
public:
    int lineSlots() const override { return 1; }
    std::vector<DayLines> linesOf(std::chrono::sys_days first, std::chrono::sys_days last) const override;
};

} // namespace pluvane
