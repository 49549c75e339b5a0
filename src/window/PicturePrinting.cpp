#include "PicturePrinting.h"

#include "layout/Errors.h"
#include "picture/player/PicturePlayer.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <string>

namespace pluvane {

QRectF placedOnThePage(const QSizeF& size, const QRectF& area)
{
    const double fit = std::min({ 1.0, area.width() / size.width(), area.height() / size.height() });
    const QSizeF placed = size * fit;
    return QRectF(area.center() - QPointF(placed.width() / 2, placed.height() / 2), placed);
}

namespace {

// A printer that prints to a file is named by that file.
std::string nameOf(const QPrinter& printer)
{
    return (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()).toStdString();
}

} // namespace

void printPicture(QPrinter& printer, const Picture& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw EPrintError(nameOf(printer));
    // The painter's origin is the printable area's corner, in device pixels.
    const double dotsPerMm = printer.resolution() / 25.4;
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRect(QPageLayout::Millimeter).size() * dotsPerMm);
    const QSizeF size = QSizeF(picture.widthHmm(), picture.heightHmm()) / 100.0 * dotsPerMm;
    playEmfBytes(painter, picture.bytes(), placedOnThePage(size, area));
    if (!painter.end())
        throw EPrintError(nameOf(printer));
}

} // namespace pluvane
