#pragma once

#include "events/CalendarZone.h"

#include <ostream>
#include <string>
#include <vector>

namespace pluvane {

// Prints the events of `files` shown in each month of the years (the years
// in order, each year's months in order), one "YYYY-MM-DD<TAB>text" line for
// each day an event touches, in the order a day's cell lists them. The
// files are read in full before anything is printed, so a fault
// (EEventFileError) prints nothing.
void printEventList(const std::vector<std::string>& files, const std::vector<int>& years,
    const std::vector<int>& months, const events::CalendarZone& zone, std::ostream& out);

} // namespace pluvane
