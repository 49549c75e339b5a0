// pluvane: the calendar window.

#include "CalendarWindow.h"
#include "QtTranslations.h"
#include "Utf8Locale.h"
#include "picture/qt/FontConfiguration.h"
#include "picture/qt/Fonts.h"

#include <QApplication>
#include <QHashFunctions>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* noDisplay = "pluvane: no display; set DISPLAY or use pluvane-render\n";

bool starting = true;
// Qt's notices while the application starts, kept for a start that fails
// for another reason than an unreachable display.
QString startNotices;

// A platform plugin that cannot reach its display says so in a notice
// before the fatal message, which is the same for every cause.
bool aboutTheDisplay(const QString& notices)
{
    return notices.contains(QLatin1String("could not connect to display"))
        || notices.contains(QLatin1String("wl_display"));
}

// While the application starts, a platform that cannot be reached is one
// line and status 1, in place of Qt's advice and an abort; Qt's notices of
// that moment are left out with it. A start that fails otherwise prints
// what Qt said, so that it is not mistaken for a missing display.
// Afterwards Qt's messages go out as usual.
void startingQuietly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!starting) {
        qt_message_output(type, context, message);
        return;
    }
    startNotices += message + QLatin1Char('\n');
    if (type == QtFatalMsg) {
        if (aboutTheDisplay(startNotices))
            std::fputs(noDisplay, stderr);
        else
            std::fprintf(
                stderr, "pluvane: the window system did not start:\n%s", startNotices.toLocal8Bit().constData());
        _exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs("Usage: pluvane [--help | --version]\n"
                       "Opens the Pluvane window, which draws a one-month calendar as a vector picture.\n"
                       "It needs a display; pluvane-render draws the same pictures without one.\n",
                stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("pluvane " PLUVANE_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
    }
    // Without a platform named and without a display, there is nothing to try.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(noDisplay, stderr);
        return 1;
    }
    // Beyond a file-size limit a save fails with its reason, the old file kept.
    std::signal(SIGXFSZ, SIG_IGN);
    // A saved PDF lists its fonts in hash-table order: one seed, the same
    // bytes for the same calendar.
    QHashSeed::setDeterministicGlobalSeed();
    // The window offers every installed face, so fontconfig reads them all,
    // but not the descriptions of configuration files it only has available.
    pluvane::setUpFontconfig({});
    qInstallMessageHandler(startingQuietly);
    QApplication app(argc, argv);
    starting = false;
    qInstallMessageHandler(nullptr);
    pluvane::keepCharactersInUtf8();
    pluvane::registerFontSubstitutes();
    pluvane::installQtTranslations(app);
    pluvane::CalendarWindow window;
    window.show();
    return app.exec();
}
