// The lines beneath the day numbers keep off every rule as the picture
// itself, librsvg (its SVG) and poppler (its PDF) draw them, at sizes from
// the smallest legible to large, in the patterns with rules around them,
// upright, bold and italic.

#include "DrawnByReaders.h"
#include "support/ReferenceScreen.h"

#include "picture/MakeCalendar.h"
#include "picture/qt/Fonts.h"

#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace pluvane;
using namespace pluvane::fixtures;

// May 2027 with every kind on (its holiday names shortened at the narrow
// widths) and white rules, so all the ink is the text's; a rule pixel with
// ink is text crossing a rule.
TEST(CellTextOutput, LinesCrossNoRuleInAnyOutput)
{
    static const QtTextMeasurer measurer;
    QTemporaryDir dir;
    std::map<std::string, std::vector<std::string>> crossings; // reader -> cases
    int drawn = 0;
    for (int ptn : { 0, 1 })
        for (int height : { 9, 12, 16, 24, 40 })
            for (int style : { 0, 1, 2 }) { // upright, bold, italic
                CalendarSettings s;
                s.year = 2027;
                s.month = s.titlemonth = 5;
                s.ptn = ptn;
                s.font.height = -height;
                s.font.bold = style == 1;
                s.font.italic = style == 2;
                s.font.color = s.daycolor = clBlack;
                s.xtrack = height; // names shortened, but not to "…" alone
                s.ytrack = 3;
                s.linecolor = clWhite;
                s.holidays = HolidayCalendar::Japan;
                s.cellText = { CellTextKind::Holiday, CellTextKind::Sekki, CellTextKind::Rokuyo, CellTextKind::Lunar,
                    CellTextKind::Moon };
                const MadeCalendar made = makeCalendar(s, measurer, referenceScreen);
                const std::vector<QPoint> rules = gridRulePixels(made.geometry, ptn == 1);
                const std::string name = "pattern " + std::to_string(ptn + 1) + " height " + std::to_string(height)
                    + (style == 1        ? " bold"
                            : style == 2 ? " italic"
                                         : "");
                for (const char* reader : { "image", "rsvg-convert", "pdftoppm" }) {
                    const QImage image
                        = asDrawnBy(reader, made.picture, dir, QString("p%1-h%2-s%3").arg(ptn).arg(height).arg(style));
                    if (image.isNull())
                        continue; // the reader is missing
                    ASSERT_EQ(image.size(), QSize(made.geometry.picwidth, made.geometry.picheight)) << reader;
                    ++drawn;
                    const bool crossed = std::any_of(
                        rules.begin(), rules.end(), [&](QPoint p) { return qGray(image.pixel(p)) < 128; });
                    if (crossed)
                        crossings[reader].push_back(name);
                }
            }
    EXPECT_GE(drawn, 30);
    for (const auto& [reader, cases] : crossings) {
        std::string list;
        for (const std::string& c : cases)
            list += "; " + c;
        ADD_FAILURE() << reader << ": the cell text crosses a rule at" << list;
    }
}
