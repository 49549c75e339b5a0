#pragma once

#include "MonthPage.h"

#include <array>

namespace pluvane {

// The twelve months of one year on one sheet, under the year as the page's
// title.
struct YearPageLayout {
    std::string title; // "2027", "2027年" or "令和9年", as the title form asks
    int titleHeight = 0;
    int titleLeft = 0; // placed as the settings' title position asks
    int titleTop = 0;
    std::array<PlacedMonth, 12> months;
};

// Four months across and three down on a sheet wider than tall, three across
// and four down otherwise, with a gap between them. Every month has six week
// rows, so the grids line up, and every month title is of one height.
YearPageLayout yearPageLayout(const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer);

void drawYearPage(Canvas& canvas, const CalendarSettings& settings, const YearPageLayout& layout);

} // namespace pluvane
