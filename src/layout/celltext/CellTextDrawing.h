#pragma once

#include "MonthCellText.h"
#include "layout/CalendarGeometry.h"
#include "layout/CalendarSettings.h"
#include "layout/Canvas.h"

#include <string>
#include <string_view>

namespace pluvane {

// Draws each day's lines beneath its number, one text run per line holding
// just that line, centred in the cell at the geometry's cell-text height.
// A line wider than the cell's room (its width less two pixels each side)
// is shortened with "…", by measuring on the canvas; one without room even
// for "…" is left out. Plain lines take the day colour, holiday lines red.
// Leaves the canvas at the lines' font height.
void drawCellText(
    Canvas& canvas, const CalendarSettings& settings, const CalendarGeometry& geometry, const MonthCellText& text);

// `text` as wide as `room` at most in the canvas's current font: itself when
// it fits, else its longest leading characters that fit with "…" after
// them, "…" alone, or nothing when even that does not fit.
std::string shortenedToWidth(const Canvas& canvas, std::string_view text, int room);

} // namespace pluvane
