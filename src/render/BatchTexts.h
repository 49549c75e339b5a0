#pragma once

#include "RenderBatch.h"
#include "picture/qt/FontCoverage.h"

#include <vector>

namespace pluvane {

// Every face a batch draws in, with each character drawn in it once, known
// before any font is opened: each month is laid out with widths of one unit
// a character and drawn with every text whole (TextCollector), and the "…"
// of a shortened text and the "+N" of a full cell are counted in.
std::vector<FaceText> facesAndTexts(const RenderOptions& options, const std::vector<BatchMonth>& months);

} // namespace pluvane
