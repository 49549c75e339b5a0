#include "OfficeGraphic.h"

#include "picture/binary/ByteWriter.h"

#include <span>

namespace pluvane {

namespace {

// LibreOffice's versioned blocks: a 16-bit version and the 32-bit length of
// what follows, up to the block's end.
void versionedBlock(ByteWriter& w, std::uint16_t version, const std::vector<std::uint8_t>& body)
{
    w.u16(version);
    w.u32(static_cast<std::uint32_t>(body.size()));
    w.bytes(body.data(), body.size());
}

// A map mode of 0.01 mm (unit 0) at the origin with the scale 1:1.
std::vector<std::uint8_t> hundredthsOfAMillimetre()
{
    std::vector<std::uint8_t> body;
    ByteWriter w(body);
    w.u16(0); // unit: 0.01 mm
    w.i32(0); // origin x
    w.i32(0); // origin y
    for (int i = 0; i < 2; ++i) {
        w.i32(1); // scale numerator
        w.i32(1); // scale denominator
    }
    w.u8(1); // a simple map mode
    return body;
}

} // namespace

std::vector<std::uint8_t> officeGraphic(const Picture& picture)
{
    const std::span<const std::uint8_t> emf = picture.bytes();
    // The link to the native data: its kind (6, a Windows or enhanced
    // metafile), its size, a user id, the preferred size and its map mode.
    std::vector<std::uint8_t> link;
    ByteWriter l(link);
    l.u16(6);
    l.u32(static_cast<std::uint32_t>(emf.size()));
    l.u32(0);
    l.i32(picture.widthHmm());
    l.i32(picture.heightHmm());
    versionedBlock(l, 1, hundredthsOfAMillimetre());

    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    for (char c : { 'N', 'A', 'T', '5' }) // a graphic in its native format
        w.u8(static_cast<std::uint8_t>(c));
    versionedBlock(w, 1, {});
    versionedBlock(w, 2, link);
    w.bytes(emf.data(), emf.size());
    return out;
}

} // namespace pluvane
