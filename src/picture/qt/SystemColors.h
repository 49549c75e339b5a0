#pragma once

#include "layout/Color.h"

#include <QColor>

#include <cstdint>

class QPalette;

namespace pluvane {

// The 0x00BBGGRR colour a TColor is drawn in on paper: plain colours pass
// through, system colours (clWindowText and the like) take the light scheme's
// colour, black text on white, whatever the desktop's palette is. A picture
// is printed, so a dark desktop must not turn its text near-white.
std::uint32_t resolvePaperColor(TColor color);

// The same as a Qt colour, for the dialogs and swatches that show what the
// picture will be drawn in.
QColor paperQColor(TColor color);

// A system colour as the desktop shows it right now, for the window's own
// widgets; plain colours pass through.
QColor toQColor(TColor color, const QPalette& palette);

// The plain 0x00BBGGRR form of a Qt colour; alpha is dropped.
TColor toTColor(const QColor& color);

} // namespace pluvane
