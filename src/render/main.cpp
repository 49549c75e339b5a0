// pluvane-render: the calendar pipeline from the command line, no display needed.

#include "AlmanacList.h"
#include "BatchTexts.h"
#include "EventList.h"
#include "HolidayList.h"
#include "RenderBatch.h"
#include "RenderOptions.h"
#include "layout/Errors.h"
#include "layout/OneLine.h"
#include "picture/output/FileOutput.h"
#include "picture/qt/FontConfiguration.h"
#include "picture/qt/Fonts.h"

#include <QDate>
#include <QGuiApplication>
#include <QHashFunctions>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace pluvane;

namespace {

// Every message is one line on standard error, whatever a value or a file
// name holds.
void complain(const std::string& message)
{
    std::cerr << "pluvane-render: " << oneLine(message) << '\n';
}

// Without a display the offscreen platform serves; with one, its primary
// screen is the reference screen.
void choosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool display = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb;offscreen" : "offscreen");
}

// Qt's own notices (a missing runtime folder, a display it could not reach)
// are no concern of someone rendering a file; real failures still show.
void dropQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        complain(message.toStdString());
}

// Stopped by a signal, the program removes the temporary file a save has
// named (the writer holds signals in its own thread, but another thread may
// take one) and then ends as the signal would have ended it.
extern "C" void endOnSignal(int signal)
{
    discardPendingTemporaryFile();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void endCleanlyOnSignals()
{
    for (int s : { SIGINT, SIGTERM, SIGHUP })
        std::signal(s, endOnSignal);
}

// Qt's PDF writer frees and regrows its compression buffer for every page,
// and with glibc's defaults each free hands the top of the heap back to the
// system and the next page faults it in again (a brk call and page faults for
// every page of a many-page PDF). A run lasts seconds, so the heap is kept
// whole until the program ends and large buffers come from it rather than
// from fresh mappings. Only speed depends on this; every byte written is the
// same.
void keepHeapForTheRun()
{
#if defined(__GLIBC__)
    constexpr int keep = 512 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, keep);
    mallopt(M_MMAP_THRESHOLD, keep);
#endif
}

// Once the batch has closed, renamed and synced every file, what is left is
// teardown: Qt's application, its fonts and fontconfig, the libraries'
// destructors, all freeing memory the system takes back anyway, and a
// measurable share of a one-file run. So the program flushes what it printed
// and ends there. A build with AddressSanitizer ends normally, so that its
// leak check still runs.
int endWithoutTeardown()
{
    if (!(std::cout << std::flush) || std::fflush(stdout) != 0) {
        complain(std::string("standard output: ") + EWriteError().what());
        return 1;
    }
#if !defined(__SANITIZE_ADDRESS__)
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(0);
#endif
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    keepHeapForTheRun();
    // Qt's PDF writer lists a document's fonts in the order of a hash table,
    // which Qt seeds at random in every process: a PDF drawn in two fonts
    // came out in one of two byte orders. One fixed seed makes the same
    // command write the same bytes every time.
    QHashSeed::setDeterministicGlobalSeed();
    // Beyond a file-size limit (ulimit -f) a write fails with EFBIG and is
    // reported like any failed write, the old file kept, instead of the
    // signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const QDate today = QDate::currentDate();
    RenderOptions options;
    try {
        options = parseRenderOptions(args, today.year(), today.month());
    } catch (const UsageError& e) {
        complain(e.what());
        return 2;
    }
    if (options.help) {
        if (!(std::cout << renderUsage() << std::flush)) {
            complain(std::string("standard output: ") + EWriteError().what());
            return 1;
        }
        return 0;
    }
    if (options.almanacYears) {
        printAlmanacList(options.almanacYears->first, options.almanacYears->second, std::cout);
        if (!(std::cout << std::flush)) {
            std::cerr << "pluvane-render: standard output: " << EWriteError().what() << '\n';
            return 1;
        }
        return 0;
    }
    if (options.listEvents) {
        try {
            const events::CalendarZone zone = options.timeZone ? *events::CalendarZone::named(*options.timeZone)
                                                               : events::CalendarZone::environment();
            printEventList(options.eventFiles, options.years, options.months, zone, std::cout);
        } catch (const PluvaneError& e) {
            complain(messageWithReason(e));
            return 1;
        }
        if (!(std::cout << std::flush)) {
            complain(std::string("standard output: ") + EWriteError().what());
            return 1;
        }
        return 0;
    }
    if (options.holidayYears) {
        // Pure arithmetic: no Qt application is needed for the list.
        printHolidayList(options.holidayYears->first, options.holidayYears->second, std::cout);
        if (!(std::cout << std::flush)) {
            complain(std::string("standard output: ") + EWriteError().what());
            return 1;
        }
        return 0;
    }
    endCleanlyOnSignals();

    choosePlatform();
    qInstallMessageHandler(dropQtNotices);

    // fontconfig's files, the slowest part of the start, are read on a
    // thread of their own while the batch is planned and Qt starts: Qt's
    // start opens no font and leaves the environment fontconfig reads alone.
    // The platform is chosen before; events are read before too, as their
    // reader may set TZ, so a batch with events starts the thread later.
    std::future<SystemFontConfiguration> fontFiles;
    if (options.eventFiles.empty())
        fontFiles = std::async(std::launch::async, SystemFontConfiguration::read);
    std::vector<BatchMonth> months;
    try {
        months = planBatch(options);
    } catch (const PluvaneError& e) {
        complain(messageWithReason(e));
        return 1;
    }
    if (!fontFiles.valid())
        fontFiles = std::async(std::launch::async, SystemFontConfiguration::read);
    const std::vector<FaceText> drawn = facesAndTexts(options, months);
    // Our own arguments are not Qt's: Qt sees only the program name.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Before the first font, as Qt lists the fonts fontconfig has then.
    const FontSet fonts = setUpFontconfig(fontFiles.get(), drawn);
    registerFontSubstitutes();

    try {
        const QtTextMeasurer measurer;
        const ScreenMetrics screen = options.screen.value_or(primaryScreenMetrics());
        // Only IPA's faces, which hold every character drawn: nothing to warn of.
        const bool fontsChecked = fonts == FontSet::JapaneseFaces;
        runBatch(options, months, measurer, screen, fontsChecked, std::cout, std::cerr);
    } catch (const PluvaneError& e) {
        complain(messageWithReason(e));
        return 1;
    } catch (const BatchFileError& e) {
        complain(e.what());
        return 1;
    }
    return endWithoutTeardown();
}
