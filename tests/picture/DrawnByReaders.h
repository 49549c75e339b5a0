#pragma once

// A picture as our image and other programs draw it, and the pixels its
// rules cover, for the tests that text keeps off the rules.

#include "support/Process.h"

#include "layout/CalendarGeometry.h"
#include "picture/Picture.h"
#include "picture/output/PictureRendering.h"

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace pluvane::fixtures {

inline QString saved(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

// The picture as a reader draws it: "image", the image itself;
// "rsvg-convert", librsvg's drawing of the SVG; "pdftoppm", poppler's of the
// PDF; all at the picture's pixel size. Null where the reader is missing.
inline QImage asDrawnBy(const QString& reader, const Picture& picture, const QTemporaryDir& dir, const QString& name)
{
    if (reader == "image")
        return renderImage(picture);
    const QString w = QString::number(picture.widthPx()), h = QString::number(picture.heightPx());
    if (reader == "rsvg-convert") {
        if (QStandardPaths::findExecutable(reader).isEmpty())
            return {};
        const QString svg = saved(dir, name + ".svg", renderSvg(picture));
        runProgram(reader, { "-b", "white", "-w", w, "-h", h, "-o", svg + ".png", svg });
        return QImage(svg + ".png");
    }
    if (QStandardPaths::findExecutable(reader).isEmpty())
        return {};
    const QString pdf = saved(dir, name + ".pdf", renderPdf({ picture }));
    runProgram(reader, { "-png", "-singlefile", "-scale-to-x", w, "-scale-to-y", h, pdf, pdf });
    return QImage(pdf + ".png");
}

// The pixels of the rules of a grid-pattern picture (with the number bands'
// rules of pattern 2 when `numberBands`), worked out from its geometry: the
// columns and rows every line covers. The rules between the weekday labels
// are left out: at the height two thirds of the font's, "MON" and "WED" are
// wider than a cell of "33" in regular weight as well.
inline std::vector<QPoint> gridRulePixels(const CalendarGeometry& g, bool numberBands)
{
    std::vector<QPoint> pixels;
    const int right = g.picwidth - 1;
    std::vector<int> columns;
    for (int i = 0; i <= 6; ++i)
        columns.push_back(i * g.cellwidth);
    columns.push_back(right);
    for (int x : columns)
        for (int y = g.gridtop; y < g.picheight; ++y)
            pixels.emplace_back(x, y);
    std::vector<int> rows { g.topRule(), g.picheight - 1 };
    for (int i = 0; i <= 5; ++i) {
        rows.push_back(g.gridtop + i * g.cellheight);
        if (numberBands)
            rows.push_back(g.gridtop + i * g.cellheight + g.fontheight + 5);
    }
    for (int y : rows)
        if (y < g.picheight)
            for (int x = 0; x <= right; ++x)
                pixels.emplace_back(x, y);
    return pixels;
}

} // namespace pluvane::fixtures
