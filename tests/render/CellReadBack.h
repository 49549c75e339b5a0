#pragma once

// Reading a rendered month back as text runs placed in the picture's pixels
// (from the EMF's text records or poppler's word boxes of the PDF), and
// finding the day whose cell holds each run.

#include "RenderProgram.h"

#include "picture/emf/EmfReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace pluvane::fixtures {

// The measures --info prints.
struct Measures {
    int gridtop, firstcol, cellwidth, cellheight, picwidth, picheight, fontheight;
    int frameW, frameH; // 0.01 mm
};

inline Measures measuresOf(const QStringList& options)
{
    const auto info = keyValues(runRenderer(options + QStringList { "--info" }).out);
    return { info["gridtop"].toInt(), info["firstcol"].toInt(), info["cellwidth"].toInt(), info["cellheight"].toInt(),
        info["picwidth"].toInt(), info["picheight"].toInt(), info["fontheight"].toInt(), info["frame_w"].toInt(),
        info["frame_h"].toInt() };
}

// A run of text and the box it covers, in the picture's pixels.
struct TextRun {
    QString text;
    double left, top, right, bottom;
};

// The day whose cell holds the centre of `run`, 0 for none.
inline int dayOf(const TextRun& run, const Measures& m)
{
    const double x = (run.left + run.right) / 2, y = (run.top + run.bottom) / 2;
    if (y < m.gridtop || x < 0 || x >= m.picwidth)
        return 0;
    const int index = static_cast<int>((y - m.gridtop) / m.cellheight) * 7 + static_cast<int>(x / m.cellwidth);
    const int day = index - m.firstcol + 1;
    return day >= 1 && day <= 31 ? day : 0;
}

// Whether the run lies wholly within its day's cell, below the number,
// `slack` pixels allowed for a reader's own placement.
inline bool withinCell(const TextRun& run, int day, const Measures& m, double slack)
{
    const int index = m.firstcol + day - 1;
    const double left = index % 7 * m.cellwidth, top = m.gridtop + index / 7 * m.cellheight;
    return run.left >= left - slack && run.right <= left + m.cellwidth + slack && run.top >= top + m.fontheight - slack
        && run.bottom <= top + m.cellheight + slack;
}

// A shown line: the text itself or its start with "…" after it.
inline bool shows(const QString& run, const QString& text)
{
    return run == text || (run.endsWith(u'…') && run.size() > 1 && text.startsWith(run.chopped(1)));
}

// The EMF's text records, each with the bounds it gives.
inline std::vector<TextRun> emfRuns(const QString& emf)
{
    QFile file(emf);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << emf.toStdString();
    const QByteArray bytes = file.readAll();
    const auto doc
        = readEmf({ reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()) });
    EXPECT_TRUE(doc) << emf.toStdString();
    std::vector<TextRun> runs;
    for (const EmfRecord& record : doc ? doc->records : std::vector<EmfRecord> {})
        if (const auto* t = std::get_if<EmfExtTextOut>(&record))
            runs.push_back({ QString::fromStdU16String(t->text), double(t->bounds.left), double(t->bounds.top),
                double(t->bounds.right) + 1, double(t->bounds.bottom) + 1 });
    return runs;
}

// The words of a PDF's first page as poppler's pdftotext reads them, in
// points from the page's top-left corner, and the page's size in points.
struct PopplerWords {
    double pageWidth = 0, pageHeight = 0;
    std::vector<TextRun> words;
};

inline PopplerWords popplerWords(const QString& pdf)
{
    const auto r = runProgram(QStandardPaths::findExecutable("pdftotext"), { "-bbox", "-f", "1", "-l", "1", pdf, "-" });
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    const auto p = page.match(r.out);
    if (!p.hasMatch())
        return {};
    PopplerWords result { p.captured(1).toDouble(), p.captured(2).toDouble(), {} };
    for (auto it = word.globalMatch(r.out.left(r.out.indexOf("</page>"))); it.hasNext();) {
        const auto w = it.next();
        result.words.push_back({ w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
            w.captured(3).toDouble(), w.captured(4).toDouble() });
    }
    return result;
}

// The words of a PDF's first page in the picture's pixels: the picture is
// the size of its frame, centred on the page (our PDF's page and Inkscape's
// are the frame; LibreOffice sets it on A4).
inline std::vector<TextRun> pdfWords(const QString& pdf, const Measures& m)
{
    PopplerWords read = popplerWords(pdf);
    const double frameW = m.frameW / 2540.0 * 72, frameH = m.frameH / 2540.0 * 72; // points
    const double x0 = (read.pageWidth - frameW) / 2, y0 = (read.pageHeight - frameH) / 2;
    const double sx = m.picwidth / frameW, sy = m.picheight / frameH;
    for (TextRun& w : read.words)
        w = { w.text, (w.left - x0) * sx, (w.top - y0) * sy, (w.right - x0) * sx, (w.bottom - y0) * sy };
    return read.words;
}

} // namespace pluvane::fixtures
