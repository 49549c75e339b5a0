#pragma once

#include "layout/CalendarGeometry.h"
#include "layout/CalendarSettings.h"
#include "layout/Canvas.h"
#include "layout/MonthFacts.h"
#include "layout/TextMeasurer.h"

#include <optional>
#include <string_view>

namespace pluvane {

// The column of the month's first day, counted from the first weekday.
int firstColumnOf(const CalendarSettings& settings, const MonthFacts& facts);

// The week rows the month's days fill: four, five or six.
int weekRowsUsed(const CalendarSettings& settings);

// The largest character height, at most `maxHeight`, at which `text` in
// `font` is at most `maxWidth` wide; at least 1.
int fittedTextHeight(const TextMeasurer& measurer, FontSpec font, std::string_view text, int maxHeight, int maxWidth);

// The geometry of one month fitted into a box `width` x `height`: a title
// band with characters `titleHeight` tall, the weekday band, and `weekRows`
// week rows under them, seven equal columns across the width and the rows
// sharing the height left. The day numbers are `fontHeight` tall when given,
// else scaled to the cells; the weekday labels are two thirds of that,
// narrowed to their column. The month facts are the settings' month.
CalendarGeometry fittedMonthGeometry(const CalendarSettings& settings, int width, int height, int titleHeight,
    int weekRows, const TextMeasurer& measurer, std::optional<int> fontHeight);

// Draws the month with its top-left corner at (left, top), the day numbers
// in the geometry's font height.
void drawMonthAt(Canvas& canvas, const CalendarSettings& settings, const CalendarGeometry& geometry, int left, int top);

} // namespace pluvane
