/*
 * Checks that oneLine escapes control characters as C-style or hex escapes while leaving printable
 * text, multibyte UTF-8 included, as it is.
 */
#include "layout/OneLine.h"

#include <gtest/gtest.h>

using namespace pluvane;

TEST(OneLine, ControlCharactersAreEscapedAndEverythingElseStays)
{
    struct Case {
        std::string in, out;
    };
    for (const Case& c : {
             Case { "plain /tmp/a.wmf", "plain /tmp/a.wmf" }, Case { "a\nb", "a\\nb" }, Case { "a\r\tb", "a\\r\\tb" },
             Case { "/nonexistent/\x1b]0;title\a.png", "/nonexistent/\\e]0;title\\x07.png" },
             Case { std::string("nul\0x", 5), "nul\\x00x" }, Case { "del\x7f", "del\\x7f" },
             Case { "csi\xc2\x9b"
                    "31m",
                 "csi\\u009b31m" }, // U+009B, the C1 CSI
             Case { "bare\x9b"
                    "31m",
                 "bare\\x9b31m" },                              // not UTF-8
             Case { "cut\xe3\x81", "cut\\xe3\\x81" },           // a character cut short
             Case { "ﾌｧｲﾙ 令和9年3月 é", "ﾌｧｲﾙ 令和9年3月 é" }, // U+00E9 is no control
         }) {
        EXPECT_EQ(oneLine(c.in), c.out) << c.out;
    }
}
