/*
 * Checks the conversion from recorded EMF drawings to WMF, either straight through convertToWmf or
 * through pictureBytesFor, by reading the result back with viewWmf, recordsOf and textsOf. The
 * march pictures are compared against their own recorded EMF records: the header records, line
 * ends, texts, colours and fonts. Small hand-made documents built with handMade, rec, fontNamed
 * and textOf test single rules in isolation: code page 932 bytes, splitting texts so that per-byte
 * and per-character readers agree, rounding of scaled positions, reuse of handle slots, and the
 * 16-bit limits. Anything the format cannot hold must throw EOutOfResources with the resource
 * message.
 */
#include "MarchPictures.h"
#include "support/ExpectThrows.h"
#include "support/WmfTestReader.h"

#include "layout/Errors.h"
#include "picture/emf/EmfReader.h"
#include "picture/output/PictureSaving.h"
#include "picture/wmf/WmfConverter.h"
#include "picture/wmf/WmfLayout.h"

#include <gtest/gtest.h>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

// Appends an EmfEof after the given records, so every document built here is properly ended; the
// "no end record" case is built without this helper for that reason.
EmfDocument handMade(std::vector<EmfRecord> records)
{
    EmfDocument d;
    d.records = std::move(records);
    d.records.emplace_back(std::in_place_type<EmfEof>);
    return d;
}

// Wraps any record value in the EmfRecord variant under its own type, so callers never name the
// variant alternative.
template <class Record> EmfRecord rec(Record r)
{
    return EmfRecord(std::in_place_type<Record>, std::move(r));
}

// A font at the given handle index, 12 pixels high; only the face name varies between uses.
EmfRecord fontNamed(std::uint32_t index, std::u16string name)
{
    EmfCreateFont f;
    f.index = index;
    f.font.height = -12;
    f.font.faceName = std::move(name);
    return rec(f);
}

// Every hand-made text starts at 3,4, the position that later checks expect back at one unit per
// pixel.
EmfRecord textOf(std::u16string text, std::vector<std::int32_t> dx)
{
    EmfExtTextOut t;
    t.x = 3;
    t.y = 4;
    t.text = std::move(text);
    t.dx = std::move(dx);
    return rec(t);
}

} // namespace

// Patterns 0, 1 and 2 draw 16, 22 and 8 lines respectively; each pattern is checked against its
// own recording.
TEST(WmfConverter, RecordsFollowTheDrawing)
{
    struct Case {
        int ptn;
        std::size_t lines;
    };
    for (const Case& c : { Case { 0, 16 }, Case { 1, 22 }, Case { 2, 8 } }) {
        SCOPED_TRACE(testing::Message() << "ptn " << c.ptn);
        const Picture picture = marchPicture(referenceScreen, c.ptn);
        // The picture's own EMF records are the reference that every converted position is
        // compared against.
        const auto recorded = readEmf(picture.bytes());
        ASSERT_TRUE(recorded);
        const auto bytes = pictureBytesFor(picture, PictureFormat::PlaceableWmf);
        // Skips the placeable header so that viewWmf starts at the standard WMF header.
        const WmfView v = viewWmf(std::span(bytes).subspan(wmf::Placeable::size));
        ASSERT_GE(v.records.size(), 4u);
        EXPECT_EQ(v.records[0].function, WmfFunction::SetMapMode);
        EXPECT_EQ(v.records[0].u16(wmf::SingleValue::value), 8u); // MM_ANISOTROPIC
        EXPECT_EQ(v.records[1].function, WmfFunction::SetWindowOrg);
        EXPECT_EQ(v.records[1].i16(wmf::Point::x), 0);
        EXPECT_EQ(v.records[1].i16(wmf::Point::y), 0);
        // The window is the box in 0.01 mm: 5390 wide, 5845 high.
        EXPECT_EQ(v.records[2].function, WmfFunction::SetWindowExt);
        EXPECT_EQ(v.records[2].i16(wmf::Point::x), 5390);
        EXPECT_EQ(v.records[2].i16(wmf::Point::y), 5845);
        // Every line ends where it was recorded, in the box's units: a pixel
        // of this screen is 0.35 mm, 35 units.
        constexpr int unitsPerPixel = 35;
        // Recorded pixel positions times 35 must equal the WMF units exactly; the order of the
        // records must also match.
        std::vector<std::pair<int, int>> recordedEnds, lineEnds;
        for (const EmfRecord& r : recorded->records)
            if (const auto* l = std::get_if<EmfLineTo>(&r))
                recordedEnds.emplace_back(l->x * unitsPerPixel, l->y * unitsPerPixel);
        for (const auto* l : recordsOf(v, WmfFunction::LineTo))
            lineEnds.emplace_back(l->i16(wmf::Point::x), l->i16(wmf::Point::y));
        EXPECT_EQ(lineEnds.size(), c.lines);
        EXPECT_EQ(lineEnds, recordedEnds);
        // All lines share one pen, created once.
        EXPECT_EQ(recordsOf(v, WmfFunction::CreatePenIndirect).size(), 1u);

        // Every character is 6 px, 210 units, wide.
        const auto texts = textsOf(v);
        const auto expected = marchTexts();
        ASSERT_EQ(texts.size(), expected.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].bytes, expected[i]) << i;
            EXPECT_EQ(texts[i].dx, std::vector<std::int16_t>(expected[i].size(), 210)) << expected[i];
            // The colour is read as 0x00BBGGRR, so 0x0000FF is pure red.
            EXPECT_EQ(texts[i].color == 0x0000FF, isRedInMarch(i, expected[i])) << expected[i];
        }
        std::vector<std::pair<int, int>> recordedAt, textAt;
        for (const EmfRecord& r : recorded->records)
            if (const auto* t = std::get_if<EmfExtTextOut>(&r))
                recordedAt.emplace_back(t->x * unitsPerPixel, t->y * unitsPerPixel);
        for (const WmfText& t : texts)
            textAt.emplace_back(t.x, t.y);
        EXPECT_EQ(textAt, recordedAt);

        // Day, title and label fonts, in the system's default character set,
        // "ＭＳ Ｐゴシック" under its ASCII name.
        const auto fonts = recordsOf(v, WmfFunction::CreateFontIndirect);
        ASSERT_EQ(fonts.size(), 3u);
        const std::vector<std::uint8_t> msPGothic { 'M', 'S', ' ', 'P', 'G', 'o', 't', 'h', 'i', 'c' };
        for (const auto* f : fonts) {
            // 3 words of record header, 9 of font fields and 16 for a 32-byte face name make 28
            // words.
            EXPECT_EQ(f->words, 28u);
            EXPECT_EQ(faceNameOf(*f), msPGothic);
            EXPECT_EQ(f->u8(wmf::CreateFontIndirect::charSet), 1u); // DEFAULT_CHARSET
        }
        // -12, -20 and -8 pixels.
        EXPECT_EQ(fonts[0]->i16(wmf::CreateFontIndirect::height), -420);
        EXPECT_EQ(fonts[1]->i16(wmf::CreateFontIndirect::height), -700);
        EXPECT_EQ(fonts[2]->i16(wmf::CreateFontIndirect::height), -280);
    }
}

TEST(WmfConverter, FaceNamesAndTextsInCodePage932)
{
    struct Case {
        const char* what;
        std::u16string face;
        std::vector<std::uint8_t> faceBytes;
        std::u16string text;
        std::vector<std::int32_t> advances;
        std::vector<std::uint8_t> textBytes;
        std::vector<std::int16_t> dx;
    };
    // Fifteen two-byte characters, 30 bytes: the most whole characters that fit within 31 bytes.
    const std::vector<std::uint8_t> fifteenA = [] {
        std::vector<std::uint8_t> b;
        for (int i = 0; i < 15; ++i)
            b.insert(b.end(), { 0x82, 0xA0 });
        return b;
    }();
    const std::vector<Case> cases {
        { "ascii", u"IPAPGothic", { 'I', 'P', 'A', 'P', 'G', 'o', 't', 'h', 'i', 'c' }, u"SUN", { 6, 6, 6 },
            { 'S', 'U', 'N' }, { 6, 6, 6 } },
        // Double-byte characters: the advance goes with the first byte.
        { "kanji", u"ＡＢ 明朝", { 0x82, 0x60, 0x82, 0x61, 0x20, 0x96, 0xBE, 0x92, 0xA9 }, u"月曜", { 12, 11 },
            { 0x8C, 0x8E, 0x97, 0x6A }, { 12, 0, 11, 0 } },
        // 31 characters of two bytes each: only whole characters within 31 bytes.
        { "long name", std::u16string(31, u'あ'), fifteenA, u"あ1", { 12, 6 }, { 0x82, 0xA0, '1' }, { 12, 0, 6 } },
        // Not in the code page: one "?" each, a surrogate pair's advances added up.
        { "outside", u"한글", { '?', '?' }, u"𠮷x", { 10, 0, 6 }, { '?', 'x' }, { 10, 6 } },
        // A lone surrogate is one character of its own, and not in the code page.
        { "lone surrogates", u"A", { 'A' }, std::u16string { 0xD842, u'x', 0xDFB7 }, { 4, 5, 6 }, { '?', 'x', '?' },
            { 4, 5, 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 100 by 50 pixels onto 100 by 50 units is one unit per pixel, so advances and positions
        // pass through unscaled.
        const auto wmf
            = convertToWmf(handMade({ fontNamed(1, c.face), rec(EmfSelectObject { 1 }), textOf(c.text, c.advances) }),
                WmfConversion { 100, 50, 100, 50, {} });
        const WmfView v = viewWmf(wmf);
        ASSERT_TRUE(v.walkedToTheEnd);
        const auto fonts = recordsOf(v, WmfFunction::CreateFontIndirect);
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(faceNameOf(*fonts[0]), c.faceBytes);
        const auto texts = textsOf(v);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(std::vector<std::uint8_t>(texts[0].bytes.begin(), texts[0].bytes.end()), c.textBytes);
        EXPECT_EQ(texts[0].dx, c.dx);
        EXPECT_EQ(std::pair(texts[0].x, texts[0].y), std::pair(3, 4));
    }
}

// Readers that follow Windows place a character of a text record by the
// advances of all the bytes before it; Scribus 1.5 by the record's first i
// advances for character i. Texts are split so that both place every
// character where the drawing has it; a text of one-byte characters stays one
// record, as Windows writes it.
TEST(WmfConverter, EveryCharacterLandsInPlaceWhetherAdvancesAreTakenPerByteOrPerCharacter)
{
    struct Case {
        std::u16string text;
        std::size_t records;
    };
    // The expected record count is how many records the text is split into; all-single-byte texts
    // and the two-character Japanese ones stay whole.
    const Case cases[] = { { u"2027年11月", 2 }, { u"令和9年11月", 3 }, { u"二十四節気", 3 }, { u"月曜", 1 },
        { u"あ1", 1 }, { u"March 2027", 1 } };
    // Lead bytes of code page 932: a byte in either range starts a two-byte character.
    const auto isLeadByte = [](std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        std::vector<std::int32_t> advances;
        // The first character sits at the text's x, 3; each next one sits at the previous position
        // plus its advance. For "月曜" with advances 10 and 11 this gives 3 and 13.
        std::vector<int> expected; // where the drawing has each character
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            expected.push_back(i == 0 ? 3 : expected.back() + advances.back());
            advances.push_back(10 + static_cast<int>(i)); // all different, so a wrong sum shows
        }
        const auto wmf = convertToWmf(
            handMade({ fontNamed(1, u"ＭＳ ゴシック"), rec(EmfSelectObject { 1 }), textOf(c.text, advances) }),
            WmfConversion { 100, 50, 100, 50, {} });
        const auto texts = textsOf(viewWmf(wmf));
        EXPECT_EQ(texts.size(), c.records);
        std::vector<int> perByte, perCharacter;
        for (const WmfText& t : texts) {
            EXPECT_EQ(t.y, 4);
            int x = t.x;
            // Here b walks bytes and i counts characters. perByte adds the advances of all bytes
            // of each earlier character, while perCharacter adds the record's first i advances.
            // Both must land on the drawing's positions.
            for (std::size_t b = 0, i = 0; b < t.bytes.size(); ++i) {
                perByte.push_back(x);
                int scribusX = t.x;
                for (std::size_t k = 0; k < i; ++k)
                    scribusX += t.dx[k];
                perCharacter.push_back(scribusX);
                // A lead byte takes its trail byte with it, together with both of their advances.
                const std::size_t size = isLeadByte(t.bytes[b]) ? 2 : 1;
                for (std::size_t k = b; k < b + size; ++k)
                    x += t.dx[k];
                b += size;
            }
        }
        EXPECT_EQ(perByte, expected);
        EXPECT_EQ(perCharacter, expected);
    }
}

// Positions are scaled cumulatively and each advance is the difference: 1, 2 and 3 pixels map to
// 3.33, 6.67 and 10 units, which round to 3, 7 and 10, giving advances 3, 4 and 3.
TEST(WmfConverter, PixelsBecomeLogicalUnitsWithoutRoundingDrift)
{
    // 3 pixels to 10 units: advances of 1 pixel each land at 3, 7, 10, 13 ...
    const auto wmf = convertToWmf(
        handMade({ textOf(u"1234567", { 1, 1, 1, 1, 1, 1, 1 }), rec(EmfLineTo { 3, 6 }), rec(EmfLineTo { -1, -2 }) }),
        WmfConversion { 3, 6, 10, 20, {} });
    const WmfView v = viewWmf(wmf);
    const auto texts = textsOf(v);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].dx, (std::vector<std::int16_t> { 3, 4, 3, 3, 4, 3, 3 }));
    EXPECT_EQ(std::pair(texts[0].x, texts[0].y), std::pair(10, 13)); // 3 -> 10, 4 -> 13.3
    const auto lines = recordsOf(v, WmfFunction::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    // The line to 3,6 lands exactly on the window corner, 10,20.
    EXPECT_EQ(lines[0]->i16(wmf::Point::x), 10);
    EXPECT_EQ(lines[0]->i16(wmf::Point::y), 20);
    // Below zero the halves round away from zero too: -3.3 -> -3, -6.7 -> -7.
    EXPECT_EQ(lines[1]->i16(wmf::Point::x), -3);
    EXPECT_EQ(lines[1]->i16(wmf::Point::y), -7);
    // The third record is SetWindowExt, and it carries the logical size rather than the pixel
    // size.
    EXPECT_EQ(v.records[2].i16(wmf::Point::x), 10); // the window is the logical size
    EXPECT_EQ(v.records[2].i16(wmf::Point::y), 20);
}

// Pen 5 takes slot 0 and pen 9 slot 1. Deleting 5 frees slot 0, which font 7 then takes. Selecting
// the stock objects writes nothing. So the table never holds more than 2 objects.
TEST(WmfConverter, HandlesBecomeTheLowestFreeSlotsAndStockObjectsAreDropped)
{
    const auto pen = [](std::uint32_t index) { return rec(EmfCreatePen { index, penStyleSolid, 1, 0x0000FF }); };
    const auto select = [](std::uint32_t index) { return rec(EmfSelectObject { index }); };
    const auto remove = [](std::uint32_t index) { return rec(EmfDeleteObject { index }); };
    const auto wmf = convertToWmf(handMade({ pen(5), pen(9), select(9), remove(5), fontNamed(7, u"A"), select(7),
                                      select(stockBlackPen), select(stockSystemFont), remove(9), remove(7) }),
        WmfConversion { 10, 10, 10, 10, {} });
    const WmfView v = viewWmf(wmf);
    std::vector<std::pair<WmfFunction, std::uint16_t>> uses;
    for (const auto& r : v.records)
        if (r.function == WmfFunction::SelectObject || r.function == WmfFunction::DeleteObject)
            uses.emplace_back(r.function, r.u16(wmf::SingleValue::value));
    const std::vector<std::pair<WmfFunction, std::uint16_t>> expected { { WmfFunction::SelectObject, 1 },
        { WmfFunction::DeleteObject, 0 }, { WmfFunction::SelectObject, 0 }, { WmfFunction::DeleteObject, 1 },
        { WmfFunction::DeleteObject, 0 } };
    EXPECT_EQ(uses, expected);
    EXPECT_EQ(v.objects, 2u);
    const auto pens = recordsOf(v, WmfFunction::CreatePenIndirect);
    ASSERT_EQ(pens.size(), 2u);
    // 3 header words plus style, two width words and a two-word colour make 8.
    EXPECT_EQ(pens[0]->words, 8u);
    EXPECT_EQ(pens[0]->i16(wmf::CreatePenIndirect::widthX), 1);
    EXPECT_EQ(pens[0]->u32(wmf::CreatePenIndirect::color), 0x0000FFu);
}

// At one unit per pixel, the extremes of a signed 16-bit value must pass through unchanged.
TEST(WmfConverter, TheLimitsOfTheFormatConvert)
{
    const auto wmf = convertToWmf(handMade({ rec(EmfMoveTo { -32768, 0 }), rec(EmfLineTo { 32767, 32767 }) }),
        WmfConversion { 32767, 32767, 32767, 32767, {} });
    const WmfView v = viewWmf(wmf);
    const auto moves = recordsOf(v, WmfFunction::MoveTo);
    const auto lines = recordsOf(v, WmfFunction::LineTo);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(moves[0]->i16(wmf::Point::x), -32768);
    EXPECT_EQ(lines[0]->i16(wmf::Point::x), 32767);
    EXPECT_EQ(lines[0]->i16(wmf::Point::y), 32767);
}

TEST(WmfConverter, WhatTheFormatCannotHoldFailsTheConversion)
{
    // Built by hand rather than with handMade, so it has no EmfEof.
    EmfDocument unended;
    unended.records.push_back(rec(EmfLineTo { 1, 1 }));
    struct Case {
        const char* what;
        EmfDocument document;
        WmfConversion conversion;
    };
    const WmfConversion square { 100, 100, 100, 100, {} };
    // Each case breaks one limit: a coordinate, an advance, a byte count or a window beyond 16
    // bits; a zero extent; a handle used before it is created; or a handle created twice.
    const std::vector<Case> cases {
        { "line to x 40000", handMade({ rec(EmfMoveTo { 0, 0 }), rec(EmfLineTo { 40000, 10 }) }), square },
        { "move to y -40000", handMade({ rec(EmfMoveTo { 0, -40000 }) }), square },
        { "advance 40000", handMade({ textOf(u"1", { 40000 }) }), square },
        { "text of 40000 bytes", handMade({ textOf(std::u16string(40000, u'1'), {}) }), square },
        { "window 40000 wide", handMade({ rec(EmfLineTo { 1, 1 }) }), { 40000, 100, 40000, 100, {} } },
        { "no width", handMade({}), { 0, 100, 100, 100, {} } },
        { "no logical height", handMade({}), { 100, 100, 100, 0, {} } },
        { "selecting an object never created", handMade({ rec(EmfSelectObject { 3 }) }), square },
        { "an object created twice", handMade({ fontNamed(2, u"A"), fontNamed(2, u"B") }), square },
        { "no end record", unended, square },
    };
    // Every case must throw EOutOfResources with the resource message; the case name is printed
    // with any failure.
    for (const Case& c : cases)
        EXPECT_TRUE(throwsWithMessage<EOutOfResources>(
            [&] { convertToWmf(c.document, c.conversion); }, "ｼｽﾃﾑ ﾘｿｰｽが足りません"))
            << c.what;
}
