#pragma once

#include "layout/page/PageSettings.h"
#include "picture/Picture.h"

#include <QRectF>
#include <QSizeF>

class QPageSize;
class QPrinter;

namespace pluvane {

// Where a picture of `size` (in any unit) goes in a printable `area` of the
// same unit: at its true size, centred; scaled down to fit, keeping its
// shape, when the area is smaller.
QRectF placedOnThePage(const QSizeF& size, const QRectF& area);

// Sets the printer's paper to the page's sheet and orientation, with the
// least margins the printer allows, so a page printed on it fills the paper
// where the printer prints to the edge.
void choosePaperFor(QPrinter& printer, const PageSettings& page);

// After Qt's print dialog: on a CUPS printer it hands back the printer's
// default paper whenever the user did not choose one in its properties, so
// a printer that comes back with its default paper in place of the page's
// `offered` paper is given the page's paper again, in the orientation the
// dialog left. A paper the user chose other than the default is kept; so is
// any paper of a printer without a default (a PDF file).
void keepPaperAfterDialog(QPrinter& printer, const PageSettings& page, const QPageSize& offered);

// Prints the picture as it would be saved, placed as above in the page's
// printable area, on one page. Throws EPrintError, naming the printer, when
// the print system refuses the job.
void printPicture(QPrinter& printer, const Picture& picture);

} // namespace pluvane
