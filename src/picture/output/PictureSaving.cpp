/*
 * Turns a recorded picture into the bytes of a chosen format and writes them to a file.
 * pictureBytesFor picks the conversion by format: the enhanced metafile goes out as recorded, a
 * placeable Windows metafile is rebuilt from the records readEmf parses, and SVG, PDF and PNG come
 * from the renderers. savePicture makes every byte first, then hands them to the atomic file
 * writer.
 */
#include "PictureSaving.h"

#include "FileOutput.h"
#include "PictureRendering.h"
#include "layout/Errors.h"
#include "picture/emf/EmfReader.h"
#include "picture/qt/Fonts.h"
#include "picture/wmf/PlaceableWmf.h"

namespace pluvane {

namespace {

std::vector<std::uint8_t> bytesOf(const QByteArray& data)
{
    return { data.begin(), data.end() };
}

std::vector<std::uint8_t> placeableWmfOf(const Picture& picture)
{
    // A null picture, or bytes readEmf cannot parse, throws EInvalidGraphic.
    const auto recording = picture.isNull() ? std::nullopt : readEmf(picture.bytes());
    if (!recording)
        throw EInvalidGraphic();
    return placeableWmfBytes(*recording,
        { picture.widthPx(), picture.heightPx(), picture.widthHmm(), picture.heightHmm() }, englishFamilyName);
}

} // namespace

std::vector<std::uint8_t> pictureBytesFor(const Picture& picture, PictureFormat format, const SaveOptions& options)
{
    switch (format) {
    case PictureFormat::PlaceableWmf:
        return placeableWmfOf(picture);
    case PictureFormat::Emf:
        return { picture.bytes().begin(), picture.bytes().end() };
    case PictureFormat::Svg:
        return bytesOf(renderSvg(picture));
    case PictureFormat::Pdf:
        return bytesOf(renderPdf({ picture }));
    case PictureFormat::Png:
        // A positive dpi wins over pngScale; dpi 0 falls back to pngScale.
        return bytesOf(options.dpi > 0 ? renderPngAtResolution(picture, options.dpi, options.transparent)
                                       : renderPng(picture, options.pngScale, options.transparent));
    }
    // Reached only for a value outside the listed enumerators, which yields no bytes.
    return {};
}

SaveWarnings savePicture(
    const Picture& picture, const SaveTarget& target, const SaveOptions& options, Durability durability)
{
    if (target.format == PictureFormat::Emf) {
        // The recorded bytes go out as they are, without a copy.
        return writeFileAtomically(target.path, picture.bytes(), durability);
    }
    const std::vector<std::uint8_t> bytes = pictureBytesFor(picture, target.format, options);
    return writeFileAtomically(target.path, bytes, durability);
}

} // namespace pluvane
