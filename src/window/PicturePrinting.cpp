#include "PicturePrinting.h"

#include "layout/Errors.h"
#include "picture/player/PicturePlayer.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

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

// The sheet in portrait, matched to the size's name where Qt knows one (JIS
// B5, はがき as "Postcard"), so a printer offering it is asked for it by name.
QPageSize paperOf(const PageSettings& page)
{
    const QSizeF portrait = QSizeF(page.paper.width, page.paper.height) / pageUnitsPerMm;
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

void setLeastMargins(QPrinter& printer)
{
    // Margins below the printer's least are refused, so the least are asked
    // for: none on a printer that prints to the edge (a PDF file), where the
    // page fills the paper at its true size. A real printer's printable
    // area is often smaller than the paper; printPicture then shrinks the
    // page to fit it, keeping its shape, rather than lose its edges.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

} // namespace

void choosePaperFor(QPrinter& printer, const PageSettings& page)
{
    printer.setPageSize(paperOf(page));
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    setLeastMargins(printer);
}

void keepPaperAfterDialog(QPrinter& printer, const PageSettings& page, const QPageSize& offered)
{
    const QPageSize now = printer.pageLayout().pageSize();
    if (now.isEquivalentTo(offered))
        return;
    const QPageSize printersDefault = QPrinterInfo(printer).defaultPageSize();
    if (!printersDefault.isValid() || !now.isEquivalentTo(printersDefault))
        return;
    printer.setPageSize(paperOf(page));
    setLeastMargins(printer);
}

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
