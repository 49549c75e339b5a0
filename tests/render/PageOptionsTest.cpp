// The page options of pluvane-render's command line, read in-process.

#include "render/RenderBatch.h"
#include "render/RenderOptions.h"
#include "support/ExpectThrows.h"

#include <gtest/gtest.h>

using namespace pluvane;

namespace {

// The arguments are taken by value, so appending --info changes only this copy and never the case
// tables.
RenderOptions parse(std::vector<std::string> args)
{
    args.push_back("--info");
    return parseRenderOptions(args, 2026, 5);
}

TEST(PageOptions, SetThePageSettings)
{
    struct Case {
        std::vector<std::string> args;
        PageSettings page;
        int dpi;
    };
    // Each expected PageSettings starts from the defaults, gets its paper, then only the fields
    // the case's lambda changes; everything else must equal the default.
    const auto with = [](PaperSize paper, auto change) {
        PageSettings p;
        p.paper = paper;
        change(p);
        return p;
    };
    // Paper sizes are in tenths of a millimetre ("182x257" is {1820, 2570}), and --landscape keeps
    // the portrait size and sets the flag instead (B4 stays {2570, 3640}). Every case without
    // --dpi expects 300.
    const Case cases[] = {
        { { "--page", "a4" }, with({ 2100, 2970 }, [](PageSettings&) {}), 300 },
        { { "--page", "B4", "--landscape" }, with({ 2570, 3640 }, [](PageSettings& p) { p.landscape = true; }), 300 },
        { { "--landscape", "--page=hagaki", "--margin", "5", "--dpi", "600" },
            with({ 1000, 1480 },
                [](PageSettings& p) {
                    p.landscape = true;
                    // A margin given as 5 mm is kept as 50 tenths.
                    p.margin = 50;
                }),
            600 },
        { { "--page", "182x257", "--six-weeks", "--layout", "year" },
            with({ 1820, 2570 },
                [](PageSettings& p) {
                    p.sixWeeks = true;
                    p.layout = PageLayout::Year;
                }),
            300 },
        { { "--mini-months", "--page", "a5" }, with({ 1480, 2100 }, [](PageSettings& p) { p.miniMonths = true; }),
            300 },
        // A font height in pixels of 1/96 inch becomes tenths of a millimetre.
        { { "--font-height", "48", "--page", "letter" },
            with({ 2159, 2794 }, [](PageSettings& p) { p.fontHeight = 127; }), 300 },
    };
    // In the font-height case, 48 px is 48/96 = 0.5 inch = 12.7 mm, so 127 tenths.
    for (const Case& c : cases) {
        // The trace names the first two arguments, for example "--landscape --page=hagaki", so a
        // failure shows which case it was.
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        const RenderOptions o = parse(c.args);
        ASSERT_TRUE(o.page);
        EXPECT_EQ(*o.page, c.page);
        EXPECT_EQ(o.dpi, c.dpi);
    }
    // Without --page the page settings stay empty.
    EXPECT_FALSE(parse({ "--year", "2027" }).page);
}

TEST(PageOptions, BadLinesGiveOneExactMessage)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The limits these messages show: width and height 50 to 1500 mm, dpi 72 to 1200, margin 0 to
    // 200. A 36 mm margin on a 100 mm hagaki leaves 100 − 2×36 = 28 mm.
    const Case cases[] = {
        { { "--page", "b6" },
            "--page needs a3, a4, a5, b4, b5, letter, hagaki or WxH in millimetres such as 182x257, not 'b6'" },
        { { "--page", "x257" },
            "--page needs a3, a4, a5, b4, b5, letter, hagaki or WxH in millimetres such as 182x257, not 'x257'" },
        { { "--page", "182x" }, "--page height needs a whole number, not ''" },
        { { "--page", "40x257" }, "--page width must be between 50 and 1500, not 40" },
        { { "--page", "182x1501" }, "--page height must be between 50 and 1500, not 1501" },
        { { "--landscape" }, "--landscape needs --page" },
        { { "--margin", "5" }, "--margin needs --page" },
        { { "--layout", "year" }, "--layout needs --page" },
        { { "--six-weeks" }, "--six-weeks needs --page" },
        { { "--mini-months" }, "--mini-months needs --page" },
        { { "--dpi", "300" }, "--dpi needs --page" },
        { { "--page", "a4", "--layout", "week" }, "--layout needs month or year, not 'week'" },
        { { "--page", "a4", "--dpi", "50" }, "--dpi must be between 72 and 1200, not 50" },
        { { "--page", "a4", "--margin", "201" }, "--margin must be between 0 and 200, not 201" },
        { { "--page", "hagaki", "--margin", "36" }, "--margin 36 leaves less than 30 mm each way to draw on" },
        { { "--page", "a4", "--scale", "2" }, "--scale is for a picture; a page's PNG takes --dpi" },
        { { "--page", "a4", "--layout", "year", "--year", "2027-2028", "-o", "y.svg" },
            "several years need %Y in -o, or one .pdf file" },
        { { "--page", "a4", "--layout", "year", "-o", "%Y-%m.svg" },
            "--layout year makes one page per year: -o takes %Y, not %m" },
    };
    // Each message must match exactly. Streaming the message names the failing case.
    for (const Case& c : cases)
        EXPECT_TRUE(fixtures::throwsWithMessage<UsageError>([&] { parse(c.args); }, c.message)) << c.message;
}

TEST(PageOptions, AYearPageIsOneJobPerYear)
{
    // Three years with twelve months give three jobs, not 36, because a year page holds all of its
    // months; the last job is 2029.
    const RenderOptions o = parse({ "--page", "a3", "--layout", "year", "--year", "2027-2029", "--month", "1-12" });
    const std::vector<RenderJob> jobs = renderJobs(o);
    ASSERT_EQ(jobs.size(), 3U);
    EXPECT_EQ(jobs[2].year, 2029);
}

} // namespace
