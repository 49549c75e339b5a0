#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <vector>

namespace pluvane {

// The picture as LibreOffice's own serialized graphic (its clipboard type
// "SVXB"), holding the enhanced metafile as it is, with the frame as its
// size in 0.01 mm. Writer ranks this type above every bitmap, and it stays a
// vector graphic there (the document keeps the metafile), where the
// metafile types rank below PNG.
std::vector<std::uint8_t> officeGraphic(const Picture& picture);

} // namespace pluvane
