#include "RenderProgram.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QMap>
#include <QSet>

#include <cmath>

using namespace pluvane::fixtures;

namespace {

const QStringList solarTermNames { "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋",
    "処暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄" };
const QStringList phaseNames { "新月", "上弦", "満月", "下弦" };

// The day in Japan (UTC+9) of a UT Julian Day, and how far the instant is
// from that day's nearer midnight, in seconds.
QDate japanDay(double jd, double* fromMidnight)
{
    const double days = jd + 9.0 / 24.0 - 2440587.5;
    const double whole = std::floor(days);
    *fromMidnight = std::min(days - whole, whole + 1.0 - days) * 86400.0;
    return QDate(1970, 1, 1).addDays(static_cast<qint64>(whole));
}

} // namespace

TEST(AlmanacList, PrintsEveryDayOfTheYears)
{
    const auto r = runRenderer({ "--list-almanac", "2017" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 365);
    for (const QString& line : lines)
        ASSERT_EQ(line.count('\t'), 3) << line.toStdString();
    EXPECT_EQ(lines[0], "2017-01-01\t12月4日\t先負\t");
    // The new moon at 23:58 JST starts the 2nd month on 2/26, not 2/27.
    EXPECT_EQ(lines[56], "2017-02-26\t2月1日\t友引\t新月");
    EXPECT_TRUE(r.out.contains("2017-06-24\t閏5月1日\t大安\t新月\n"));
    EXPECT_TRUE(r.out.contains("2017-02-03\t1月7日\t先勝\t節分\n"));
    EXPECT_TRUE(r.out.contains("2017-03-20\t2月23日\t赤口\t春分\n"));
}

TEST(AlmanacList, RefusesWhatItCannotList)
{
    for (const char* bad : { "1872", "2501", "2101-2100", "year" }) {
        const auto r = runRenderer({ "--list-almanac", bad });
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_TRUE(r.out.isEmpty()) << bad;
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("pluvane-render: --list-almanac ")) << r.err.toStdString();
    }
    const auto both = runRenderer({ "--list-almanac", "2020", "-o", "x.pdf" });
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(
        both.err, "pluvane-render: --list-almanac prints the list only: leave out -o, --info and --list-holidays\n");
}

// Every moon phase and solar term the list names, 1900..2100, is on the day
// in Japan of PyEphem's instant for it, and every one of those is named;
// a day may differ only where PyEphem's instant is within a minute of
// midnight.
TEST(AlmanacList, AgreesWithAnIndependentEphemeris)
{
    const auto r = runRenderer({ "--list-almanac", "1900-2100" });
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QSet<QString> listed;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        for (const QString& note : fields[3].split(QStringLiteral("・"), Qt::SkipEmptyParts))
            if (solarTermNames.contains(note) || phaseNames.contains(note))
                listed.insert(fields[0] + ' ' + note);
    }

    QFile file(PLUVANE_TEST_DATA_DIR "/almanac-pyephem-1900-2100.csv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> expected;
    QSet<QString> nearMidnight;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(',');
        if (f.size() < 3 || (f[0] != "sun" && f[0] != "moon"))
            continue;
        const int angle = f[1].toInt();
        double fromMidnight = 0;
        const QDate day = japanDay(f[2].toDouble(), &fromMidnight);
        const QString name = f[0] == "sun" ? solarTermNames[angle / 15] : phaseNames[angle / 90];
        const QString key = day.toString(Qt::ISODate) + ' ' + name;
        expected.insert(key);
        if (fromMidnight < 60.0)
            nearMidnight.insert(key);
    }
    ASSERT_GT(expected.size(), 14700);
    int missing = 0;
    for (const QString& key : expected) {
        if (!listed.contains(key)) {
            EXPECT_TRUE(nearMidnight.contains(key)) << "missing " << key.toStdString();
            ++missing;
        }
    }
    // Each of those is named once, on the neighbouring day.
    int extra = 0;
    for (const QString& key : listed)
        extra += !expected.contains(key);
    EXPECT_EQ(extra, missing);
    EXPECT_LE(missing, 3);
}
