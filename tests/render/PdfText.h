#pragma once

// A PDF as poppler reads it: its pages' sizes (pdfinfo) and its words with
// their boxes (pdftotext -bbox), for the tests that read pages back.

#include "support/Process.h"

#include <QList>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

#include <gtest/gtest.h>

namespace pluvane::fixtures {

inline constexpr double pointsPerMm = 72 / 25.4;

// The page sizes pdfinfo states, one per page, in points.
inline QList<QSizeF> pdfPageSizes(const QString& pdfinfo, const QString& pdf)
{
    const auto run = runProgram(pdfinfo, { "-f", "1", "-l", "99", pdf });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QList<QSizeF> sizes;
    static const QRegularExpression line(R"(Page +\d+ size: +([0-9.]+) x ([0-9.]+) pts)");
    for (auto m = line.globalMatch(run.out); m.hasNext();) {
        const auto match = m.next();
        sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// The words of a PDF's pages with their boxes in points, as pdftotext -bbox gives them.
inline QList<Word> wordsOf(const QString& pdftotext, const QString& pdf)
{
    const auto run = runProgram(pdftotext, { "-bbox", pdf, "-" });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QList<Word> words;
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto m = word.globalMatch(run.out); m.hasNext();) {
        const auto match = m.next();
        words << Word { match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
            match.captured(3).toDouble(), match.captured(4).toDouble() };
    }
    return words;
}

} // namespace pluvane::fixtures
