#include "MakePage.h"

#include "layout/page/MonthPage.h"
#include "layout/page/YearPage.h"

namespace pluvane {

namespace {

// A reference device of ten pixels to the millimetre, so one pixel of the
// recording is one page unit and the frame is the sheet to the hundredth of
// a millimetre.
constexpr EmfSize pageDevicePixels { 10000, 10000 };
constexpr EmfSize pageDeviceMillimeters { 1000, 1000 };
static_assert(pageDevicePixels.cx == pageDeviceMillimeters.cx * pageUnitsPerMm);

} // namespace

MadePage makePage(const CalendarSettings& settings, const PageSettings& page, const TextMeasurer& measurer,
    const ColorResolver& resolveColor)
{
    MadePage made;
    const PaperSize sheet = sheetOf(page);
    EmfRecorder recorder(sheet.width, sheet.height, pageDevicePixels, pageDeviceMillimeters, measurer, resolveColor);
    if (page.layout == PageLayout::Year) {
        drawYearPage(recorder, settings, yearPageLayout(settings, page, measurer));
    } else {
        const MonthPageLayout layout = monthPageLayout(settings, page, measurer);
        drawMonthPage(recorder, layout);
        made.month = layout.month;
    }
    recorder.boundTheWholePicture();
    made.picture = Picture::fromEmfBytes(recorder.close());
    made.previewBox = fitPreviewBox(sheet.width, sheet.height);
    return made;
}

} // namespace pluvane
