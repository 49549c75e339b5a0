#pragma once

#include "CellTextSource.h"
#include "layout/CalendarSettings.h"

#include <memory>
#include <vector>

namespace pluvane {

// The sources of the kinds the settings choose, in drawing order, with the
// settings' events after the holiday names. The holiday names come only with
// Japan's holidays on, as the days they name are red only then. The events
// source reads the settings' events, which must outlive it.
std::vector<std::unique_ptr<CellTextSource>> cellTextSources(const CalendarSettings& settings);

// The line slots every cell keeps for those sources together.
int cellTextSlots(const CalendarSettings& settings);

} // namespace pluvane
