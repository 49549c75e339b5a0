#pragma once

#include <QByteArray>
#include <QSizeF>

#include <vector>

namespace pluvane {

// Qt's PDF writer states a page's size in whole points. Given the exact size
// of each page in points, in page order, this narrows every page's media box
// to it from 0,0, keeping the box's bottom-left corner (the drawing must be
// placed there, at the bottom of the whole-point page), and rewrites the cross-reference table for the shifted
// offsets. A page whose box is not found, or that is larger than its box, is
// left as it was.
void setExactPageBoxes(QByteArray& pdf, const std::vector<QSizeF>& pagePoints);

} // namespace pluvane
