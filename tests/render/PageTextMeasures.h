#pragma once

// The texts of a page as readers find them, in page units of 0.1 mm from the
// sheet's top-left corner: the words poppler reads from a PDF, and the text
// records of an EMF, whose device pixel is one page unit. With the month's
// cells from --info, a run can be placed in the cell that holds it.

#include "support/FileContents.h"
#include "support/Process.h"

#include "picture/emf/EmfReader.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace pluvane::fixtures {

struct PageTextRun {
    QString text;
    double left, top, right, bottom;
};

// The month's cells on the sheet as --info gives them for a month page.
struct PageCells {
    int gridLeft, gridTop, firstcol, cellwidth, cellheight, daycount;
    int sheetWidth, sheetHeight, margin; // page units
    int lines;                           // line slots a cell holds (cell_text_lines)

    static PageCells fromInfo(const QMap<QString, QString>& info)
    {
        const auto units = [&](const char* key) { return qRound(info[key].toDouble() * 10); };
        return { info["grid_left"].toInt(), info["grid_top"].toInt() + info["gridtop"].toInt(),
            info["firstcol"].toInt(), info["cellwidth"].toInt(), info["cellheight"].toInt(), info["daycount"].toInt(),
            units("page_w_mm"), units("page_h_mm"), units("margin_mm"), info["cell_text_lines"].toInt() };
    }

    double cellLeft(int day) const { return gridLeft + (firstcol + day - 1) % 7 * cellwidth; }
    double cellTop(int day) const { return gridTop + (firstcol + day - 1) / 7 * cellheight; }

    // The day whose cell holds the run's centre, 0 for none.
    int dayOf(const PageTextRun& run) const
    {
        const double x = (run.left + run.right) / 2 - gridLeft, y = (run.top + run.bottom) / 2 - gridTop;
        if (x < 0 || y < 0 || x >= 7 * cellwidth)
            return 0;
        const int day = static_cast<int>(y / cellheight) * 7 + static_cast<int>(x / cellwidth) - firstcol + 1;
        return day >= 1 && day <= daycount ? day : 0;
    }

    // Whether the run lies inside its day's cell, clear of the rules (which
    // are a unit wide at the cell's left and top edges), `slack` allowed.
    bool holds(int day, const PageTextRun& run, double slack) const
    {
        const double left = cellLeft(day), top = cellTop(day);
        return run.left >= left + 1 - slack && run.right <= left + cellwidth + slack && run.top >= top + 1 - slack
            && run.bottom <= top + cellheight + slack;
    }

    bool inPrintableArea(const PageTextRun& run, double slack) const
    {
        return run.left >= margin - slack && run.top >= margin - slack && run.right <= sheetWidth - margin + slack
            && run.bottom <= sheetHeight - margin + slack;
    }
};

// The text records of an EMF page.
inline std::vector<PageTextRun> pageEmfRuns(const QString& emf)
{
    const QByteArray bytes = fileContents(emf);
    const auto doc
        = readEmf({ reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()) });
    EXPECT_TRUE(doc) << emf.toStdString();
    std::vector<PageTextRun> runs;
    for (const EmfRecord& record : doc ? doc->records : std::vector<EmfRecord> {})
        if (const auto* t = std::get_if<EmfExtTextOut>(&record))
            runs.push_back({ QString::fromStdU16String(t->text), double(t->bounds.left), double(t->bounds.top),
                double(t->bounds.right) + 1, double(t->bounds.bottom) + 1 });
    return runs;
}

// The words of a PDF's first page as poppler's pdftotext reads them; the
// PDF's page is the sheet.
inline std::vector<PageTextRun> pagePdfWords(const QString& pdftotext, const QString& pdf)
{
    const auto r = runProgram(pdftotext, { "-bbox", "-f", "1", "-l", "1", pdf, "-" });
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    constexpr double unitsPerPoint = 254.0 / 72;
    std::vector<PageTextRun> runs;
    for (auto it = word.globalMatch(r.out.left(r.out.indexOf("</page>"))); it.hasNext();) {
        const auto w = it.next();
        runs.push_back(
            { w.captured(5), w.captured(1).toDouble() * unitsPerPoint, w.captured(2).toDouble() * unitsPerPoint,
                w.captured(3).toDouble() * unitsPerPoint, w.captured(4).toDouble() * unitsPerPoint });
    }
    return runs;
}

} // namespace pluvane::fixtures
