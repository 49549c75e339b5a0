// Prints how long the pipeline's steps take: a make at default settings,
// with Japan's holidays on, with every kind of cell text and with 200
// events, playing its picture into the preview-sized image, a year of
// files, working out every day off from 1948 to 2500, and making an A4 month
// page and an A4 year page.

#include "layout/JapaneseHolidays.h"
#include "layout/almanac/Almanac.h"
#include "picture/MakeCalendar.h"
#include "picture/MakePage.h"
#include "picture/output/FileOutput.h"
#include "picture/player/PicturePlayer.h"
#include "picture/qt/Fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace pluvane;

namespace {

const ScreenMetrics referenceScreen { 800, 600, 280, 210 };

CalendarSettings defaults(int month = 3)
{
    CalendarSettings s;
    s.year = 2027;
    s.month = month;
    s.titlemonth = month;
    return s;
}

void makeAtDefaults(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    for (auto _ : state) {
        MadeCalendar made = makeCalendar(defaults(), measurer, referenceScreen);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeAtDefaults)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same month with the holidays drawn red: March 2027 has two.
void makeWithHolidays(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    CalendarSettings settings = defaults();
    settings.holidays = HolidayCalendar::Japan;
    for (auto _ : state) {
        MadeCalendar made = makeCalendar(settings, measurer, referenceScreen);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeWithHolidays)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same month with every kind of cell text beneath the numbers: the
// almanac's year is worked out once and kept, so this is the make's own cost.
void makeWithEveryCellText(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    CalendarSettings settings = defaults();
    settings.holidays = HolidayCalendar::Japan;
    settings.cellText
        = { CellTextKind::Holiday, CellTextKind::Sekki, CellTextKind::Rokuyo, CellTextKind::Lunar, CellTextKind::Moon };
    for (auto _ : state) {
        MadeCalendar made = makeCalendar(settings, measurer, referenceScreen);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeWithEveryCellText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// May with 200 of the user's events, seven a day, at the default
// three lines a cell and at ten (every event drawn); many texts are
// shortened with "…". The events are read already: this is the make's cost.
void makeWithTwoHundredEvents(benchmark::State& state)
{
    using namespace std::chrono;
    static const char* texts[] = { "職員会議", "遠足", "定例会議 第2会議室", "ゴミの日", "保護者会 (体育館)",
        "避難訓練", "部活動 大会前の練習" };
    const QtTextMeasurer measurer;
    CalendarSettings settings = defaults(5);
    settings.holidays = HolidayCalendar::Japan;
    settings.cellText = { CellTextKind::Holiday };
    settings.eventLines = static_cast<int>(state.range(0));
    for (unsigned i = 0; i < 200; ++i)
        settings.events.push_back({ 2027y / May / day { 1 + i / 7 % 31 }, texts[i % std::size(texts)] });
    for (auto _ : state) {
        MadeCalendar made = makeCalendar(settings, measurer, referenceScreen);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeWithTwoHundredEvents)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A year's almanac days worked out afresh, what the first make of a year
// with almanac lines costs beyond the one above.
void almanacOfAYear(benchmark::State& state)
{
    using namespace std::chrono;
    for (auto _ : state) {
        auto days = almanac::almanacDays(sys_days { 2027y / January / 1 }, sys_days { 2027y / December / 31 });
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(almanacOfAYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What --list-holidays 1948-2500 computes, without the process around it.
void holidaysOfEveryYear(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t days = 0;
        for (int year = 1948; year <= 2500; ++year)
            days += japaneseHolidaysOf(year).size();
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(holidaysOfEveryYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void playbackIntoPreview(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    const MadeCalendar made = makeCalendar(defaults(), measurer, referenceScreen);
    QImage image(280, 210, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        playEmfBytes(painter, made.picture.bytes(), QRectF(0, 0, 280, 210));
    }
}
BENCHMARK(playbackIntoPreview)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void twelveMonthsToFiles(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    QTemporaryDir dir;
    for (auto _ : state) {
        for (int month = 1; month <= 12; ++month) {
            const MadeCalendar made = makeCalendar(defaults(month), measurer, referenceScreen);
            writeFileAtomically(
                dir.filePath(QString("2027-%1.emf").arg(month, 2, 10, QChar('0'))).toStdString(), made.picture.bytes());
        }
    }
}
BENCHMARK(twelveMonthsToFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A4 pages to print, with the conventions a Japanese wall calendar uses.
CalendarSettings pageSettings()
{
    CalendarSettings s = defaults();
    s.holidays = HolidayCalendar::Japan;
    s.saturdayColor = 0xFF0000;
    s.titleText = TitleText::EraMonth;
    return s;
}

void makeA4MonthPage(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    PageSettings page;
    page.paper = *namedPaperSize("a4");
    for (auto _ : state) {
        MadePage made = makePage(pageSettings(), page, measurer);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeA4MonthPage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The A4 month page of May with 200 events (as above, every one given a
// line) and every kind of cell text: the lines a cell holds, "+N" for the rest.
void makeA4MonthPageWithCellTextAndEvents(benchmark::State& state)
{
    using namespace std::chrono;
    static const char* texts[] = { "職員会議", "遠足", "定例会議 第2会議室", "ゴミの日", "保護者会 (体育館)",
        "避難訓練", "部活動 大会前の練習" };
    const QtTextMeasurer measurer;
    PageSettings page;
    page.paper = *namedPaperSize("a4");
    CalendarSettings settings = pageSettings();
    settings.month = settings.titlemonth = 5;
    settings.cellText
        = { CellTextKind::Holiday, CellTextKind::Sekki, CellTextKind::Rokuyo, CellTextKind::Lunar, CellTextKind::Moon };
    settings.eventLines = 10;
    for (unsigned i = 0; i < 200; ++i)
        settings.events.push_back({ 2027y / May / day { 1 + i / 7 % 31 }, texts[i % std::size(texts)] });
    for (auto _ : state) {
        MadePage made = makePage(settings, page, measurer);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeA4MonthPageWithCellTextAndEvents)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void makeA4YearPage(benchmark::State& state)
{
    const QtTextMeasurer measurer;
    PageSettings page;
    page.paper = *namedPaperSize("a4");
    page.landscape = true;
    page.layout = PageLayout::Year;
    for (auto _ : state) {
        MadePage made = makePage(pageSettings(), page, measurer);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(makeA4YearPage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
