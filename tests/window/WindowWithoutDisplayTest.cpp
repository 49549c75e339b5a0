// pluvane started where there is no display: one line and status 1, not
// Qt's advice and an abort; --help and --version need no display at all.

#include "support/Process.h"

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

const QString windowProgram = QStringLiteral(PLUVANE_WINDOW_PATH);

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        e.remove(name);
    return e;
}

} // namespace

TEST(WindowWithoutDisplay, SaysSoInOneLineAndExitsWithStatus1)
{
    QProcessEnvironment unreachable = withoutDisplay();
    unreachable.insert("DISPLAY", ":987"); // no X server answers there
    QProcessEnvironment named = withoutDisplay();
    named.insert("QT_QPA_PLATFORM", "xcb");
    for (const QProcessEnvironment& environment : { withoutDisplay(), unreachable, named }) {
        SCOPED_TRACE(environment.value("DISPLAY", "no DISPLAY").toStdString());
        const ProcessResult r = runProgram(windowProgram, {}, environment);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "pluvane: no display; set DISPLAY or use pluvane-render\n");
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(WindowWithoutDisplay, HelpAndVersionNeedNone)
{
    const ProcessResult help = runProgram(windowProgram, { "--help" }, withoutDisplay());
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: pluvane ")) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty());
    const ProcessResult version = runProgram(windowProgram, { "--version" }, withoutDisplay());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pluvane 1.0\n");
}

// A window system that fails for another reason is not reported as a
// missing display: the user sees what Qt said.
TEST(WindowWithoutDisplay, AnotherFailureOfTheWindowSystemSaysWhatItWas)
{
    QProcessEnvironment environment = withoutDisplay();
    environment.insert("DISPLAY", ":987");
    environment.insert("QT_QPA_PLATFORM", "nosuchplatform");
    const ProcessResult r = runProgram(windowProgram, {}, environment);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("pluvane: the window system did not start:\n")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("nosuchplatform")) << r.err.toStdString();
}
