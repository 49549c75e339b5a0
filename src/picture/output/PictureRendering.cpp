#include "PictureRendering.h"

#include "PdfPageBoxes.h"
#include "layout/Errors.h"
#include "picture/emf/EmfReader.h"
#include "picture/player/PicturePlayer.h"
#include "picture/qt/Fonts.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace pluvane {

namespace {

// Checks the size against the limits before anything is allocated.
QSize checkedRaster(qint64 width, qint64 height)
{
    if (width < 1 || height < 1 || width > maxRasterSide || height > maxRasterSide || width * height > maxRasterPixels)
        throw EOutOfResources();
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

QImage playedImage(const Picture& picture, QSize size, bool transparent)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw EOutOfResources();
    image.fill(transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    playEmfBytes(painter, picture.bytes(), QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        throw EOutOfResources();
    return png;
}

} // namespace

QImage renderImage(const Picture& picture, int scale, bool transparent)
{
    if (scale < 1)
        throw EOutOfResources();
    QImage image = playedImage(picture,
        checkedRaster(qint64 { picture.widthPx() } * scale, qint64 { picture.heightPx() } * scale), transparent);
    // The physical resolution is the reference screen's, so office programs
    // place the image at the picture's true size.
    if (const auto header = readEmfHeader(picture.bytes());
        header && header->millimeters.cx > 0 && header->millimeters.cy > 0) {
        image.setDotsPerMeterX(qRound(1000.0 * scale * header->device.cx / header->millimeters.cx));
        image.setDotsPerMeterY(qRound(1000.0 * scale * header->device.cy / header->millimeters.cy));
    }
    return image;
}

QByteArray renderPng(const Picture& picture, int scale, bool transparent)
{
    return pngOf(renderImage(picture, scale, transparent));
}

QImage renderImageAtResolution(const Picture& picture, int dpi, bool transparent)
{
    if (dpi < 1)
        throw EOutOfResources();
    // The frame is in 0.01 mm: 2540 of them to the inch.
    const auto pixels = [dpi](int hundredthsOfMm) { return (qint64 { hundredthsOfMm } * dpi + 1270) / 2540; };
    QImage image
        = playedImage(picture, checkedRaster(pixels(picture.widthHmm()), pixels(picture.heightHmm())), transparent);
    const int dotsPerMeter = qRound(dpi * 10000.0 / 254.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QByteArray renderPngAtResolution(const Picture& picture, int dpi, bool transparent)
{
    return pngOf(renderImageAtResolution(picture, dpi, transparent));
}

namespace {

QString cssString(const QString& family)
{
    QString escaped = family;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Whether CSS reads `family` unquoted as that family: words that are each
// an identifier (a letter, '_' or any non-ASCII character first; then also
// digits and '-'), none of them a keyword CSS keeps for itself, and no
// generic family's name alone.
bool isPlainFamilyName(const QString& family)
{
    static const QRegularExpression words(
        QStringLiteral("^[A-Za-z_\\x{80}-\\x{10FFFF}][A-Za-z0-9_\\-\\x{80}-\\x{10FFFF}]*"
                       "( [A-Za-z_\\x{80}-\\x{10FFFF}][A-Za-z0-9_\\-\\x{80}-\\x{10FFFF}]*)*$"));
    static const QStringList reserved { "inherit", "initial", "unset", "revert", "revert-layer", "default" };
    static const QStringList generic { "serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "math",
        "emoji", "fangsong", "ui-serif", "ui-sans-serif", "ui-monospace", "ui-rounded" };
    if (!words.match(family).hasMatch() || generic.contains(family, Qt::CaseInsensitive))
        return false;
    const QStringList parts = family.split(QLatin1Char(' '));
    return std::none_of(
        parts.begin(), parts.end(), [](const QString& word) { return reserved.contains(word, Qt::CaseInsensitive); });
}

// A family as CSS writes it: plain where it can be, as LibreOffice 7.4 keeps
// the quotes of a quoted name as part of it (and then finds no such face),
// else a quoted string.
QString cssFamily(const QString& family)
{
    return isPlainFamilyName(family) ? family : cssString(family);
}

// A face name as a CSS family list: the face itself, kept so that a machine
// that has it draws with it (LibreOffice reads only this first one); the face
// this machine draws it with; and the generic family of its kind.
QString fontFamilyList(const QString& face)
{
    QStringList families { cssFamily(face) };
    const QString drawn = drawnFamily(face);
    if (!drawn.isEmpty() && drawn != face)
        families << cssFamily(drawn);
    families << QString::fromLatin1(isSerifFace(face) || isSerifFace(drawn) ? "serif" : "sans-serif");
    return families.join(QLatin1String(", "));
}

QString xmlUnescaped(QString text)
{
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The family of each text element becomes its family list.
QString withFontFamilyLists(const QString& svg)
{
    static const QRegularExpression family(QStringLiteral("(<text [^>]*font-family=\")([^\"]*)(\")"));
    QString out;
    qsizetype copied = 0;
    for (auto m = family.globalMatch(svg); m.hasNext();) {
        const auto match = m.next();
        out += QStringView(svg).mid(copied, match.capturedStart(2) - copied);
        out += fontFamilyList(xmlUnescaped(match.captured(2))).toHtmlEscaped();
        copied = match.capturedEnd(2);
    }
    out += QStringView(svg).mid(copied);
    return out;
}

QString decimal(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

QByteArray renderSvg(const Picture& picture)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize pixels(picture.widthPx(), picture.heightPx());
    generator.setSize(pixels);
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    generator.setTitle(QStringLiteral("Pluvane calendar"));
    generator.setDescription(QString());
    {
        QPainter painter(&generator);
        if (!painter.isActive())
            throw EOutOfResources();
        playEmfBytes(painter, picture.bytes(), QRectF(QPointF(0, 0), QSizeF(pixels)), TextBaselines::WholePixels);
        if (!painter.end())
            throw EOutOfResources();
    }
    QString text = QString::fromUtf8(svg);
    // The document states the picture's physical size, its frame, in
    // millimetres, and its view box in 96-dpi pixels of that size: Inkscape
    // pastes by the view box alone, as such pixels. The drawing keeps the
    // picture's pixels, scaled into that view box by one group.
    const double viewWidth = picture.widthHmm() / 2540.0 * 96;
    const double viewHeight = picture.heightHmm() / 2540.0 * 96;
    const QString stated = QStringLiteral("width=\"%1mm\" height=\"%2mm\"\n viewBox=\"0 0 %3 %4\"")
                               .arg(picture.widthHmm() / 100.0, 0, 'f', 2)
                               .arg(picture.heightHmm() / 100.0, 0, 'f', 2)
                               .arg(decimal(viewWidth), decimal(viewHeight));
    static const QRegularExpression generated(
        QStringLiteral("width=\"[0-9.]+mm\" height=\"[0-9.]+mm\"\\s+viewBox=\"0 0 [0-9]+ [0-9]+\""));
    const qsizetype drawingStart = text.indexOf(QLatin1String("</defs>\n"));
    const qsizetype drawingEnd = text.lastIndexOf(QLatin1String("</svg>"));
    if (!text.contains(generated) || drawingStart < 0 || drawingEnd < drawingStart)
        throw EOutOfResources();
    const QString scale = QStringLiteral("<g transform=\"scale(%1 %2)\">\n")
                              .arg(decimal(viewWidth).toDouble() / pixels.width(), 0, 'g', 10)
                              .arg(decimal(viewHeight).toDouble() / pixels.height(), 0, 'g', 10);
    text.insert(drawingEnd, QLatin1String("</g>\n"));
    text.insert(drawingStart + 8, scale);
    text.replace(generated, stated);
    return withFontFamilyLists(text).toUtf8();
}

} // namespace pluvane

namespace pluvane {

namespace {

constexpr int pdfResolution = 1200;

// The frame in points; the page is exactly this (setExactPageBoxes).
QSizeF pointsOf(const Picture& picture)
{
    return QSizeF(picture.widthHmm() / 2540.0 * 72, picture.heightHmm() / 2540.0 * 72);
}

// The writer takes whole points only: its page is the frame rounded up.
QSizeF wholePointsOf(const Picture& picture)
{
    const QSizeF points = pointsOf(picture);
    return QSizeF(std::ceil(points.width() - 1e-6), std::ceil(points.height() - 1e-6));
}

QPageLayout pageFor(const Picture& picture)
{
    return QPageLayout(QPageSize(wholePointsOf(picture), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF());
}

// The writer stamps each document with the time it was made. Every digit of
// the stamp becomes that of one fixed moment, 2000-01-01 00:00:00 UTC, which
// keeps the length and so every offset in the file.
void removeTimestamps(QByteArray& pdf)
{
    static const QByteArray fixedDigits("20000101000000000000");
    for (const QByteArray& key : { QByteArray("/CreationDate (D:"), QByteArray("/ModDate (D:") }) {
        for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
            qsizetype digit = 0;
            for (qsizetype i = at + key.size(); i < pdf.size() && pdf[i] != ')'; ++i)
                if (pdf[i] >= '0' && pdf[i] <= '9')
                    pdf[i] = fixedDigits[qMin(digit++, fixedDigits.size() - 1)];
        }
    }
}

} // namespace

QByteArray renderPdf(const std::vector<Picture>& pages)
{
    QByteArray pdf;
    if (pages.empty())
        return pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Pluvane"));
    writer.setTitle(QStringLiteral("Pluvane calendar"));
    writer.setResolution(pdfResolution);
    writer.setPageLayout(pageFor(pages.front()));
    QPainter painter(&writer);
    if (!painter.isActive())
        throw EOutOfResources();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && (!writer.setPageLayout(pageFor(pages[i])) || !writer.newPage()))
            throw EOutOfResources();
        // The drawing sits at the whole-point page's bottom-left corner, so
        // the exact page box starts at 0,0: readers that place a page by its
        // box's size alone (LibreOffice) then put the drawing where it is.
        const double below = wholePointsOf(pages[i]).height() - pointsOf(pages[i]).height();
        const QSizeF frame = pointsOf(pages[i]) / 72.0 * pdfResolution;
        playEmfBytes(painter, pages[i].bytes(), QRectF(QPointF(0, below / 72.0 * pdfResolution), frame));
    }
    if (!painter.end() || !pdf.startsWith("%PDF"))
        throw EOutOfResources();
    removeTimestamps(pdf);
    std::vector<QSizeF> exact;
    for (const Picture& page : pages)
        exact.push_back(pointsOf(page));
    setExactPageBoxes(pdf, exact);
    return pdf;
}

} // namespace pluvane
