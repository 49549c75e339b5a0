#pragma once

// Pages to print. The settings of a page (PageSettings.h) and a month's
// CalendarSettings give the printable area, and a month page (MonthPage.h)
// or a year page (YearPage.h) is drawn onto the same abstract Canvas as a
// plain calendar, in page units of a tenth of a millimetre, so every picture
// format gets the page. Nothing here knows about Qt, files or the window.

#include <optional>
#include <string_view>

namespace pluvane {

// Page lengths are whole tenths of a millimetre: fine enough for print and
// exact for every paper size here, Letter included.
inline constexpr int pageUnitsPerMm = 10;

// A sheet in portrait, in page units.
struct PaperSize {
    int width = 0;
    int height = 0;

    bool operator==(const PaperSize&) const = default;
};

// a3, a4, a5, b4, b5 (the JIS B sizes used in Japan: B4 257 x 364 mm, B5
// 182 x 257 mm), letter and hagaki (100 x 148 mm); none for another name.
std::optional<PaperSize> namedPaperSize(std::string_view name);

} // namespace pluvane
