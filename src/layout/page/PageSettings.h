#pragma once

#include "PaperSize.h"

#include <optional>

namespace pluvane {

// The bounds of what a user may ask for, the same in the renderer and the
// window: a sheet from a postcard's half to a poster of a metre and a half a
// side, margins up to 200 mm, and at least 30 mm left to draw on each way.
inline constexpr int minPageSideMm = 50;
inline constexpr int maxPageSideMm = 1500;
inline constexpr int maxMarginMm = 200;
inline constexpr int minPrintableMm = 30;

enum class PageLayout {
    Month, // one month fills the printable area
    Year,  // the twelve months of one year on one sheet
};

struct PageSettings {
    PaperSize paper = { 2100, 2970 }; // as named or given; landscape turns it
    bool landscape = false;
    int margin = 10 * pageUnitsPerMm; // on every side
    PageLayout layout = PageLayout::Month;
    bool sixWeeks = false;   // a month page always has six week rows
    bool miniMonths = false; // the months before and after, small, on a month page
    // The day numbers' character height in page units when the user gives
    // one; otherwise every font is scaled to its cells.
    std::optional<int> fontHeight;

    bool operator==(const PageSettings&) const = default;
};

// A rectangle in page units, origin at the sheet's top-left corner.
struct PageRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const PageRect&) const = default;
};

// The sheet as drawn: the paper turned when landscape.
PaperSize sheetOf(const PageSettings& page);

// The sheet less the margin on every side; empty (zero width or height)
// when the margins leave nothing.
PageRect printableArea(const PageSettings& page);

} // namespace pluvane
