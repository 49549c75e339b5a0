/*
 * Collects, per face, the set of characters a batch will draw, without opening any font. Each
 * month is drawn onto a TextCollector with a character-count measurer, and the collected UTF-8
 * text is merged into one sorted set per face. The marks a real layout may add are then merged in,
 * and each face and its characters are returned as UTF-16.
 */
#include "BatchTexts.h"

#include "layout/CalendarDrawing.h"
#include "layout/CalendarGeometry.h"
#include "layout/TextCollector.h"
#include "layout/page/MonthPage.h"
#include "layout/page/YearPage.h"

#include <QList>
#include <QString>

#include <map>
#include <set>

namespace pluvane {

namespace {

// What the real widths may add to a text that the layout here leaves whole.
constexpr std::string_view marksOfLackingRoom = "…+0123456789";

// Chooses the same drawing a render uses: the plain calendar when there is no page, the year page
// for the year layout, and otherwise the month page.
void drawMonth(
    Canvas& canvas, const RenderOptions& options, const CalendarSettings& settings, const TextMeasurer& measurer)
{
    if (!options.page) {
        drawCalendar(canvas, settings, calendarGeometry(settings, measurer));
    } else if (options.page->layout == PageLayout::Year) {
        drawYearPage(canvas, settings, yearPageLayout(settings, *options.page, measurer));
    } else {
        drawMonthPage(canvas, monthPageLayout(settings, *options.page, measurer));
    }
}

} // namespace

std::vector<FaceText> facesAndTexts(const RenderOptions& options, const std::vector<BatchMonth>& months)
{
    const CharacterCountMeasurer measurer;
    // The map keeps faces in name order and each set keeps characters unique and in code order, so
    // the result is sorted both ways and repeats across months collapse.
    std::map<std::string, std::set<char32_t>> characters;
    for (const BatchMonth& month : months) {
        TextCollector collector;
        drawMonth(collector, options, month.settings, measurer);
        for (const auto& [face, text] : collector.textByFace()) {
            std::set<char32_t>& drawn = characters[face];
            for (const char32_t c : QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4())
                drawn.insert(c);
        }
    }
    std::vector<FaceText> out;
    // The marks are added only to faces that drew something; a face that no month draws in never
    // appears in the result.
    for (auto& [face, drawn] : characters) {
        for (const char32_t c :
            QString::fromUtf8(marksOfLackingRoom.data(), qsizetype(marksOfLackingRoom.size())).toUcs4())
            drawn.insert(c);
        // For example, a face that drew "12月" ends with the code points of "12月" plus "…+" and the
        // digits 0–9, each once and in ascending order.
        const std::u32string codes(drawn.begin(), drawn.end());
        out.push_back(
            { QString::fromStdString(face).toStdU16String(), QString::fromStdU32String(codes).toStdU16String() });
    }
    return out;
}

} // namespace pluvane
