// Bold text must look bold in every output the player makes. The default
// face's Linux substitute has no bold of its own, and the thickening Qt does
// instead shows little once the text is in an SVG or PDF document.

#include "DrawnByReaders.h"
#include "support/Process.h"
#include "support/ReferenceScreen.h"
#include "support/WorkedExample.h"

#include "picture/MakeCalendar.h"
#include "picture/output/PictureRendering.h"
#include "picture/qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

// March 1998 with white rules, so all the ink is the text's.
Picture textOnly(bool bold)
{
    static const QtTextMeasurer measurer;
    CalendarSettings s = march1998();
    s.linecolor = clWhite;
    s.font.bold = bold;
    return makeCalendar(s, measurer, referenceScreen).picture;
}

// The darkness of an image on white: the sum over its pixels.
long long inkOf(const QImage& image)
{
    long long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

} // namespace

TEST(BoldOutput, BoldTextHasVisiblyMoreInkInEveryOutput)
{
    if (!QFontDatabase::families().contains("Noto Sans CJK JP"))
        GTEST_SKIP() << "no Japanese family with a real bold (fonts-noto-cjk) is installed";
    const Picture regular = textOnly(false);
    const Picture bold = textOnly(true);
    QTemporaryDir dir;
    for (const char* reader : { "image", "rsvg-convert", "pdftoppm" }) {
        const QImage thin = asDrawnBy(reader, regular, dir, "regular");
        const QImage thick = asDrawnBy(reader, bold, dir, "bold");
        if (thin.isNull() || thick.isNull()) {
            ADD_FAILURE() << reader << " drew nothing";
            continue;
        }
        const long long thinInk = inkOf(thin);
        const long long thickInk = inkOf(thick);
        RecordProperty(reader, QString("%1 -> %2").arg(thinInk).arg(thickInk).toStdString());
        ASSERT_GT(thinInk, 1000) << reader;
        // Qt's thickening of a regular face gave about 14 % more in vector
        // output; a real bold gives far more.
        EXPECT_GT(thickInk, thinInk * 13 / 10) << reader << ": " << thinInk << " -> " << thickInk;
    }
}

// The text of a bold calendar, drawn with white rules, leaves every pixel a
// rule would cover light, at every height the font dialog offers from 8 to
// 100 pixels, as the picture itself draws it, as librsvg draws its SVG and as
// poppler draws its PDF.
TEST(BoldOutput, BoldTextCrossesNoRuleAtAnyHeight)
{
    static const QtTextMeasurer measurer;
    QTemporaryDir dir;
    std::map<std::string, std::vector<int>> crossings; // reader -> heights
    for (int height = 8; height <= 100; ++height) {
        CalendarSettings s = march1998();
        s.font.height = -height;
        s.font.bold = true;
        s.linecolor = clWhite;
        const MadeCalendar made = makeCalendar(s, measurer, referenceScreen);
        const std::vector<QPoint> rules = gridRulePixels(made.geometry, false);
        for (const char* reader : { "image", "rsvg-convert", "pdftoppm" }) {
            const QImage drawn = asDrawnBy(reader, made.picture, dir, QString("h%1").arg(height));
            if (drawn.isNull())
                continue; // the reader is missing
            ASSERT_EQ(drawn.size(), QSize(made.geometry.picwidth, made.geometry.picheight)) << reader;
            const bool crossed
                = std::any_of(rules.begin(), rules.end(), [&](QPoint p) { return qGray(drawn.pixel(p)) < 128; });
            if (crossed)
                crossings[reader].push_back(height);
        }
    }
    for (const auto& [reader, heights] : crossings) {
        std::string list;
        for (int h : heights)
            list += " " + std::to_string(h);
        ADD_FAILURE() << reader << ": text crosses a rule at heights" << list;
    }
}
