#include "PlaceableWmf.h"

#include "WmfConverter.h"
#include "WmfLayout.h"
#include "layout/Errors.h"
#include "picture/binary/ByteReader.h"
#include "picture/binary/ByteWriter.h"
#include "picture/binary/Integers.h"

#include <algorithm>
#include <variant>

namespace pluvane {

namespace {

constexpr std::size_t checksummedWords = wmf::Placeable::checksum / 2;
constexpr std::int64_t hundredthsPerInch = 2540;
constexpr std::int64_t largestBoxSide = 32767;

// The bounding box and its units per inch.
struct Box {
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint16_t unitsPerInch = 0;
};

// How far the drawing reaches from the origin on each axis, in pixels: the
// largest magnitude among the coordinates and lengths the converter scales
// on that axis. Lines may run a few pixels past the picture's edge, and a
// text's advances past its start.
struct Reach {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Reach reachOf(const EmfDocument& recording)
{
    Reach r;
    const auto onX = [&](std::int64_t v) { r.x = std::max(r.x, v < 0 ? -v : v); };
    const auto onY = [&](std::int64_t v) { r.y = std::max(r.y, v < 0 ? -v : v); };
    for (const EmfRecord& record : recording.records) {
        if (const auto* m = std::get_if<EmfMoveTo>(&record)) {
            onX(m->x);
            onY(m->y);
        } else if (const auto* l = std::get_if<EmfLineTo>(&record)) {
            onX(l->x);
            onY(l->y);
        } else if (const auto* p = std::get_if<EmfCreatePen>(&record)) {
            onX(p->width);
        } else if (const auto* f = std::get_if<EmfCreateFont>(&record)) {
            onX(f->font.width);
            onY(f->font.height);
        } else if (const auto* t = std::get_if<EmfExtTextOut>(&record)) {
            onX(t->x);
            onY(t->y);
            // The advances are written as steps between running positions;
            // a step back could take twice the farthest one.
            std::int64_t running = 0;
            bool back = false;
            for (const std::int32_t dx : t->dx) {
                running += dx;
                back = back || dx < 0;
                onX(back ? 2 * running : running);
            }
        }
    }
    return r;
}

Box boxAt(std::int64_t widthHmm, std::int64_t heightHmm, std::int64_t inch)
{
    return { static_cast<std::int16_t>(widthHmm * inch / hundredthsPerInch),
        static_cast<std::int16_t>(heightHmm * inch / hundredthsPerInch), static_cast<std::uint16_t>(inch) };
}

// Whether the drawing, scaled from pixels to the box's units as the
// converter scales it, stays within the signed 16-bit range on both axes.
bool drawingFits(const Box& box, const PictureSize& size, const Reach& reach)
{
    return box.right > 0 && box.bottom > 0 && divideRounded(reach.x * box.right, size.widthPx) <= largestBoxSide
        && divideRounded(reach.y * box.bottom, size.heightPx) <= largestBoxSide;
}

// The box at the finest units per inch at which both the box and the drawing
// fit 16 bits: 2540 (0.01 mm) where they do, fewer, down to one unit per
// inch, for a large picture.
Box boxFor(const PictureSize& size, const Reach& reach)
{
    const std::int64_t widthHmm = size.widthHmm;
    const std::int64_t heightHmm = size.heightHmm;
    if (widthHmm <= 0 || heightHmm <= 0 || size.widthPx <= 0 || size.heightPx <= 0)
        throw EOutOfResources();
    const std::int64_t longer = std::max(widthHmm, heightHmm);
    // The largest inch with longer × inch / 2540 (truncated) at most 32767,
    // that is longer × inch below 32768 × 2540.
    std::int64_t inch = std::min(hundredthsPerInch, ((largestBoxSide + 1) * hundredthsPerInch - 1) / longer);
    for (; inch >= 1; --inch)
        if (const Box box = boxAt(widthHmm, heightHmm, inch); drawingFits(box, size, reach))
            return box;
    throw EOutOfResources(wmfLimit);
}

void placeableHeader(std::vector<std::uint8_t>& out, const Box& box)
{
    using namespace wmf::Placeable;
    ByteWriter w(out);
    w.beginRecord();
    const std::size_t start = w.recordStart();
    w.u32(key, keyValue);
    w.u16(handle, 0);
    w.i16(left, 0);
    w.i16(top, 0);
    w.i16(right, box.right);
    w.i16(bottom, box.bottom);
    w.u16(inch, box.unitsPerInch);
    w.u32(reserved, 0);
    w.u16(checksum, 0); // filled in from the words as written
    w.expectAt(size);
    // The checksum is the exclusive or of the ten words before it.
    const ByteReader r(out);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < checksummedWords; ++i)
        sum ^= r.u16(start + 2 * i).value_or(0);
    w.patchU16(start + checksum, sum);
}

} // namespace

std::vector<std::uint8_t> placeableWmfBytes(
    const EmfDocument& recording, const PictureSize& size, const AsciiFaceNameLookup& asciiFaceName)
{
    // Converted and checked first: a failure leaves nothing half made. The
    // drawing's logical units are the box's.
    const Box box = boxFor(size, reachOf(recording));
    const std::vector<std::uint8_t> metafile
        = convertToWmf(recording, WmfConversion { size.widthPx, size.heightPx, box.right, box.bottom, asciiFaceName });

    std::vector<std::uint8_t> out;
    out.reserve(wmf::Placeable::size + metafile.size());
    placeableHeader(out, box);
    ByteWriter(out).bytes(metafile.data(), metafile.size());
    return out;
}

} // namespace pluvane
