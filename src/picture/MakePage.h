#pragma once

// A page to print: the settings' month (or year) drawn by the page layout
// (layout/page/) onto an EmfRecorder whose frame is the sheet, in page units
// of a tenth of a millimetre, so every format made from the picture has the
// sheet's size.

#include "MakeCalendar.h"
#include "layout/page/MonthPage.h"
#include "layout/page/PageSettings.h"

#include <optional>

namespace pluvane {

struct MadePage {
    Picture picture;
    BoxSize previewBox;
    std::optional<PlacedMonth> month; // where a month page put its month
};

// The picture of a month page, or of the year page of settings.year when
// page.layout is PageLayout::Year. Throws
// EConvertError for an impossible date and EOutOfResources when the
// recording cannot be made.
MadePage makePage(const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer,
    const ColorResolver& resolveColor = resolvePaperColor);

} // namespace pluvane
