#pragma once

// The .wmf file of a picture: the 22-byte placeable header, which states the
// picture's physical size, followed by the picture converted to a Windows
// metafile (WmfConverter.h). The whole file is made and checked in memory;
// writing it anywhere is the caller's business.

#include "picture/emf/EmfRecords.h"
#include "picture/wmf/WmfFaceNames.h"

#include <cstdint>
#include <vector>

namespace pluvane {

// A picture's size in pixels of its reference device and in 0.01 mm.
struct PictureSize {
    int widthPx = 0;
    int heightPx = 0;
    int widthHmm = 0;
    int heightHmm = 0;
};

// What a placeable file cannot go beyond: the reason shown when a picture is
// refused.
inline constexpr const char* wmfLimit
    = "a WMF holds its drawing in signed 16-bit units, at most 32767 units a side at one unit per inch or more";

// The bytes of the placeable Windows metafile of a recording. The box runs from
// (0, 0) to the picture's size in 0.01 mm at 2540 units per inch, and the
// drawing is scaled from pixels to the box's units. Every field of the format
// is signed 16-bit, so when a side is longer than 327.67 mm, or the drawing
// (whose lines may run a little past the picture's edge) would reach beyond
// 32767 units, the units per inch are lowered to the largest value at which
// the box and the whole drawing fit, and the box is scaled to them, so the
// file still states the true size. Face names go through the converter's
// table, then `asciiFaceName` (WmfConverter.h). Throws EOutOfResources, with
// `wmfLimit` as its reason when even one unit per inch is too fine, and
// without one when the conversion fails its check.
std::vector<std::uint8_t> placeableWmfBytes(
    const EmfDocument& recording, const PictureSize& size, const AsciiFaceNameLookup& asciiFaceName = {});

} // namespace pluvane
