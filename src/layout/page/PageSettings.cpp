#include "PageSettings.h"

#include <algorithm>
#include <utility>

namespace pluvane {

PaperSize sheetOf(const PageSettings& page)
{
    PaperSize sheet = page.paper;
    // Landscape turns the sheet a quarter turn: the named sizes become wider
    // than tall, and a size given as WxH is H wide and W tall.
    if (page.landscape)
        std::swap(sheet.width, sheet.height);
    return sheet;
}

PageRect printableArea(const PageSettings& page)
{
    const PaperSize sheet = sheetOf(page);
    return { page.margin, page.margin, std::max(0, sheet.width - 2 * page.margin),
        std::max(0, sheet.height - 2 * page.margin) };
}

} // namespace pluvane
