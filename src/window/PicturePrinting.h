#pragma once

#include "picture/Picture.h"

#include <QRectF>
#include <QSizeF>

class QPrinter;

namespace pluvane {

// Where a picture of `size` (in any unit) goes in a printable `area` of the
// same unit: at its true size, centred; scaled down to fit, keeping its
// shape, when the area is smaller.
QRectF placedOnThePage(const QSizeF& size, const QRectF& area);

// Prints the picture as it would be saved, placed as above in the page's
// printable area, on one page. Throws EPrintError, naming the printer, when
// the print system refuses the job.
void printPicture(QPrinter& printer, const Picture& picture);

} // namespace pluvane
