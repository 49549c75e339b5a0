#pragma once

// The texts of a page as readers find them, in page units of 0.1 mm from the
// sheet's top-left corner: the words poppler reads from a PDF, and the text
// records of an EMF, whose device pixel is one page unit. With the month's
// cells from --info, a run can be placed in the cell that holds it.

#include "CellReadBack.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace pluvane::fixtures {

using PageTextRun = TextRun;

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

// The words of a PDF's first page as poppler reads them; the PDF's page is
// the sheet.
inline std::vector<PageTextRun> pagePdfWords(const QString& pdf)
{
    constexpr double unitsPerPoint = 254.0 / 72;
    std::vector<PageTextRun> runs = popplerWords(pdf).words;
    for (PageTextRun& w : runs)
        w = { w.text, w.left * unitsPerPoint, w.top * unitsPerPoint, w.right * unitsPerPoint,
            w.bottom * unitsPerPoint };
    return runs;
}

} // namespace pluvane::fixtures
