#include "ClipboardOutput.h"

#include "OfficeGraphic.h"
#include "PictureRendering.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pluvane {

QMimeData* pictureMimeData(const Picture& picture)
{
    const Picture copy = picture.independentCopy();
    const QByteArray emf(
        reinterpret_cast<const char*>(copy.bytes().data()), static_cast<qsizetype>(copy.bytes().size()));
    const std::vector<std::uint8_t> graphic = officeGraphic(copy);
    auto* data = new QMimeData;
    // LibreOffice Writer takes a PNG before any metafile type, but its own
    // graphic type before a PNG; Draw takes that type too. Both keep the
    // metafile in the document.
    data->setData(
        QStringLiteral("application/x-openoffice-svxb;windows_formatname=\"SVXB (StarView Bitmap/Animation)\""),
        QByteArray(reinterpret_cast<const char*>(graphic.data()), static_cast<qsizetype>(graphic.size())));
    data->setData(QStringLiteral("image/emf"), emf);
    data->setData(QStringLiteral("image/x-emf"), emf);
    // LibreOffice takes a metafile from another program only under its own
    // type name; under the others it falls back to the bitmap.
    data->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), emf);
    data->setData(QStringLiteral("image/svg+xml"), renderSvg(copy));
    data->setData(QStringLiteral("image/png"), renderPng(copy));
    return data;
}

void copyPictureToClipboard(const Picture& picture)
{
    // Whether another program lets go of the clipboard is not ours to check.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(pictureMimeData(picture));
}

} // namespace pluvane
