// The characters a batch will draw, known before any font is opened, hold
// every character its pictures really draw, in the face they are drawn in:
// also the "…" of an event cut short and the "+N" of a full cell, which only
// the real widths bring.

#include "render/BatchTexts.h"
#include "picture/FontCheck.h"
#include "picture/MakeCalendar.h"
#include "picture/MakePage.h"
#include "picture/qt/Fonts.h"
#include "render/RenderBatch.h"
#include "render/RenderOptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

using namespace pluvane;

namespace {

using Characters = std::map<std::u16string, std::set<char16_t>>;

Characters byFace(const std::vector<FaceText>& texts)
{
    Characters out;
    for (const FaceText& t : texts)
        out[t.face].insert(t.text.begin(), t.text.end());
    return out;
}

struct Batch {
    const char* what;
    std::vector<std::string> options;
};

void PrintTo(const Batch& b, std::ostream* os)
{
    *os << b.what;
}

class BatchTexts : public ::testing::TestWithParam<Batch> {};

TEST_P(BatchTexts, HoldEveryCharacterThePicturesDraw)
{
    // The events file is built for the third and fourth cases: the long first line is meant to be
    // cut short by real widths, and the four events on 2027-05-12 overfill a cell limited to two
    // event lines, so a "+N" must be drawn; "é" and "☕" bring characters no Japanese text has.
    QTemporaryDir dir;
    const std::string events = dir.filePath("events.csv").toStdString();
    std::ofstream(events) << "2027-05-10,町内会の清掃活動と資源ごみの回収（雨天の場合は翌週の日曜日に延期）\n"
                             "2027-05-12,PTA\n2027-05-12,通院\n2027-05-12,習い事\n2027-05-12,Réunion ☕\n";
    // "EVENTS" in a case's options stands for the events file's path, which exists only once the
    // temporary directory is made.
    std::vector<std::string> args = GetParam().options;
    for (std::string& a : args)
        if (a == "EVENTS")
            a = events;
    // Cases without --year must still land on May 2027 for the events to show, and 2027 and 5 are
    // handed to the parser here alongside the options.
    const RenderOptions options = parseRenderOptions(args, 2027, 5);
    const std::vector<BatchMonth> months = planBatch(options);
    // The prediction is made from the options and planned months alone, with no measurer, before
    // any picture exists.
    const Characters predicted = byFace(facesAndTexts(options, months));

    // Each month is then really drawn with Qt's measurer, as a page when --page is given and as a
    // bare calendar otherwise, and its characters are pooled by face.
    const QtTextMeasurer measurer;
    Characters drawn;
    for (const BatchMonth& m : months) {
        const Picture picture = options.page ? makePage(m.settings, *options.page, measurer).picture
                                             : makeCalendar(m.settings, measurer, { 800, 600, 280, 210 }).picture;
        for (const auto& [face, characters] : byFace(pictureTextsByFace(picture)))
            drawn[face].insert(characters.begin(), characters.end());
    }
    // An empty result would pass every check below, so it is refused first.
    ASSERT_FALSE(drawn.empty());
    // The check runs one way: each drawn face must be predicted and hold each drawn character, but
    // the prediction may hold more.
    for (const auto& [face, characters] : drawn) {
        ASSERT_TRUE(predicted.contains(face)) << QString::fromStdU16String(face).toStdString();
        for (const char16_t c : characters)
            EXPECT_TRUE(predicted.at(face).contains(c))
                << "U+" << std::hex << int(c) << " in " << QString::fromStdU16String(face).toStdString();
    }
    // Only a case whose "EVENTS" was replaced has the events path among its arguments.
    if (std::find(args.begin(), args.end(), events) != args.end()) {
        // The case shows what it is for: the real widths cut an event short
        // and leave a cell full.
        const std::set<char16_t>& all = drawn.begin()->second;
        EXPECT_TRUE(all.contains(u'…'));
        EXPECT_TRUE(all.contains(u'+'));
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchTexts,
    ::testing::Values(Batch { "a plain month", { "--year", "2027", "--month", "5", "-o", "cal.emf" } },
        Batch { "every Japanese text",
            { "--year", "2019", "--month", "1-12", "--weekday-labels", "japanese", "--title-text", "era", "--holidays",
                "japan", "--cell-text", "holiday,sekki,rokuyo,lunar,moon", "--saturday-color", "blue", "-o",
                "all.pdf" } },
        Batch { "events cut short and a full cell",
            { "--month", "5", "--font", "IPAMincho", "--bold", "--title-text", "english", "--events", "EVENTS",
                "--event-lines", "2", "--cell-text", "rokuyo", "-o", "cal.svg" } },
        Batch { "a month page with events",
            { "--month", "5", "--page", "a5", "--events", "EVENTS", "--event-lines", "2", "--holidays", "japan",
                "--cell-text", "holiday,lunar", "-o", "page.pdf" } },
        Batch { "year pages", { "--year", "2027-2028", "--page", "a4", "--layout", "year", "-o", "y-%Y.pdf" } }));

} // namespace
