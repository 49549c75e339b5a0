/*
 * Sizes the band of cell-text lines beneath the day numbers from the settings' font and track.
 * Heights are carried in 64 bits so that a huge font or track cannot overflow, and a cell height
 * beyond int's range throws EOutOfResources.
 */
#include "CellTextLayout.h"

#include "layout/Errors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pluvane {

int cellTextFontHeight(int fontheight)
{
    // 12 gives 8, while 1 gives 0, which is raised to 1.
    return static_cast<int>(std::max<std::int64_t>(2 * std::int64_t { fontheight } / 3, 1));
}

FontSpec cellTextFont(const CalendarSettings& settings, int fontheight)
{
    FontSpec font = settings.font;
    font.height = -fontheight;
    return font;
}

CellTextLayout cellTextLayout(const CalendarSettings& s, const TextMeasurer& measurer, int lineSlots)
{
    CellTextLayout layout;
    if (lineSlots <= 0)
        return layout;
    const std::int64_t fh = -std::int64_t { s.font.height };
    const std::int64_t base = fh + s.ytrack;
    layout.lines = lineSlots;
    layout.fontheight
        = cellTextFontHeight(static_cast<int>(std::min<std::int64_t>(fh, std::numeric_limits<int>::max())));
    layout.lineheight = std::max(measurer.textHeight(cellTextFont(s, layout.fontheight)), 1);
    const std::int64_t linesHeight = std::int64_t { lineSlots } * layout.lineheight;
    std::int64_t top = 0, height = 0;
    if (s.ptn == 1) {
        // The number band's rule lies fh + 5 below the row's; a clear pixel
        // on either side of the lines.
        top = fh + 7;
        height = std::max(base, fh + 8) + linesHeight;
    } else {
        // The number sits half the track below the row top; the lines start under its text height
        // and keep the track's other half below them.
        const std::int64_t numberTop = s.ytrack / 2;
        top = numberTop + measurer.textHeight(s.font);
        height = std::max(base, top + linesHeight + (s.ytrack - numberTop));
    }
    if (height > std::numeric_limits<int>::max())
        throw EOutOfResources();
    layout.top = static_cast<int>(top);
    // Growth is measured against base, the height of a cell without lines (fh plus ytrack).
    layout.growth = static_cast<int>(height - base);
    return layout;
}

} // namespace pluvane
