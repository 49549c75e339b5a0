#pragma once

// Helpers for driving the real pluvane program in an X server of its own, as
// a user does: start it, find its window, click, press keys, and wait for
// what follows.

#include "support/VirtualDisplay.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace pluvane::fixtures {

// The window's place and size as xdotool reports them: X, Y, WIDTH, HEIGHT.
inline QMap<QString, int> windowGeometry(const VirtualDisplay& display, const QString& window)
{
    QMap<QString, int> g;
    const auto r = display.run("xdotool", { "getwindowgeometry", "--shell", window });
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        g[line.section('=', 0, 0)] = line.section('=', 1).toInt();
    return g;
}

// Where the window's client area starts on the screen.
inline QPoint windowOrigin(const VirtualDisplay& display, const QString& window)
{
    const auto g = windowGeometry(display, window);
    return { g["X"], g["Y"] };
}

// Moves the pointer to a point of a client area that starts at `origin`, and
// clicks there.
inline ProcessResult clickAt(const VirtualDisplay& display, QPoint origin, int x, int y)
{
    return display.run("xdotool",
        { "mousemove", "--sync", QString::number(origin.x() + x), QString::number(origin.y() + y), "click", "1" });
}

// Types text into the window that has the keyboard, a key each `delay` ms.
inline ProcessResult typeText(const VirtualDisplay& display, const QString& text, int delay = 5)
{
    return display.run("xdotool", { "type", "--delay", QString::number(delay), text });
}

// Presses keys in the window that has the keyboard, one after another.
inline void press(const VirtualDisplay& display, const QStringList& keys)
{
    const auto r = display.run("xdotool", QStringList { "key", "--delay", "60" } + keys);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QThread::msleep(300);
}

// Waits up to `seconds` for a window with this title to show; its id, or
// empty.
inline QString waitForWindow(const VirtualDisplay& display, const QString& title, int seconds = 20)
{
    for (int i = 0; i < seconds * 10; ++i) {
        const auto found = display.run("xdotool", { "search", "--onlyvisible", "--name", title });
        if (const QString id = found.out.split('\n', Qt::SkipEmptyParts).value(0); !id.isEmpty())
            return id;
        QThread::msleep(100);
    }
    return {};
}

// What a started program that shows no window is doing, for a failure
// message: each thread's system call and kernel wait, what its descriptors
// are, and the windows the display has.
inline std::string whatItIsDoing(const VirtualDisplay& display, const QProcess& app)
{
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QStringLiteral("?");
    };
    const QString proc = QString("/proc/%1").arg(app.processId());
    QString s = read(proc + "/status").section("\n", 0, 2).replace('\n', "; ") + "\n";
    for (const QString& t : QDir(proc + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        s += QString("thread %1 (%2): syscall %3, waits in %4\n")
                 .arg(t, read(proc + "/task/" + t + "/comm"), read(proc + "/task/" + t + "/syscall"),
                     read(proc + "/task/" + t + "/wchan"));
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator((proc + "/fd").toStdString(), error))
        s += QString::fromStdString(
            fd.path().filename().string() + " -> " + std::filesystem::read_symlink(fd.path(), error).string() + "\n");
    s += display.run("xwininfo", { "-root", "-tree" }).out;
    return s.toStdString();
}

// Waits until the X server gives this window the keyboard: keys pressed
// before then go to the window that had it, and are lost for this one.
inline bool waitForFocus(const VirtualDisplay& display, const QString& window)
{
    for (int i = 0; i < 50; ++i) {
        if (display.run("xdotool", { "getwindowfocus" }).out.trimmed() == window)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Waits up to `seconds` for a file to appear.
inline bool waitForFile(const QString& path, int seconds = 5)
{
    for (int i = 0; i < seconds * 10 && !QFile::exists(path); ++i)
        QThread::msleep(100);
    return QFile::exists(path);
}

// Starts pluvane on the display, in `folder` where one is given, which is
// then also its home folder (where its save dialog first opens), with
// `extra` added to its environment (an empty value removes the variable),
// and waits up to `seconds` for its window; the window's id, or empty.
inline QString startPluvane(const VirtualDisplay& display, QProcess& app, const QString& folder = {},
    const QMap<QString, QString>& extra = {}, int seconds = 20)
{
    QProcessEnvironment environment = display.environment();
    if (!folder.isEmpty())
        environment.insert("HOME", folder);
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    app.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        app.setWorkingDirectory(folder);
    app.start(QStringLiteral(PLUVANE_WINDOW_PATH), {});
    if (!app.waitForStarted(10000))
        return {};
    return waitForWindow(display, "Pluvane Ver 1.0", seconds);
}

// Starts pluvane in `folder` and gives its window the keyboard; the
// window's id, or empty.
inline QString startWithTheKeyboard(
    const VirtualDisplay& display, QProcess& app, const QString& folder, const QMap<QString, QString>& extra = {})
{
    const QString window = startPluvane(display, app, folder, extra);
    if (window.isEmpty())
        return {};
    // With no window manager the keyboard follows the pointer unless a
    // window is given it: rest the pointer on the window's empty
    // background, between the preview and the buttons, and focus it.
    const QPoint origin = windowOrigin(display, window);
    display.run(
        "xdotool", { "mousemove", "--sync", QString::number(origin.x() + 340), QString::number(origin.y() + 12) });
    display.run("xdotool", { "windowfocus", "--sync", window });
    return waitForFocus(display, window) ? window : QString();
}

// Starts pluvane, presses "作成" and "コピー" as a user does, and reads
// back the enhanced metafile the clipboard then offers (xclip); empty when
// the window did not show or nothing was copied.
inline QByteArray copyTheCalendar(const VirtualDisplay& display, QProcess& app)
{
    const QString window = startPluvane(display, app);
    if (window.isEmpty())
        return {};
    const QPoint origin = windowOrigin(display, window);
    clickAt(display, origin, 432, 36); // "作成"
    QThread::msleep(700);
    clickAt(display, origin, 516, 76); // "コピー"
    QThread::msleep(300);
    return display.run("xclip", { "-selection", "clipboard", "-t", "image/emf", "-o" }).rawOut;
}

// A test with an X server of its own, skipped where a program it needs is
// missing.
class DesktopTest : public testing::Test {
protected:
    explicit DesktopTest(
        QStringList programs = { "Xvfb", "xdotool", "import" }, QString screen = QStringLiteral("1024x768x24"))
        : m_programs(std::move(programs))
        , m_screen(std::move(screen))
    {
    }

    void SetUp() override
    {
        for (const QString& program : m_programs)
            if (QStandardPaths::findExecutable(program).isEmpty())
                GTEST_SKIP() << program.toStdString() << " is missing"
                             << (program == "soffice" ? "" : "; scripts/setup.sh --test installs it");
        m_display = std::make_unique<VirtualDisplay>(m_screen);
        ASSERT_TRUE(m_display->isUp()) << "Xvfb did not start";
    }

    const VirtualDisplay& virtualDisplay() const { return *m_display; }

private:
    QStringList m_programs;
    QString m_screen;
    std::unique_ptr<VirtualDisplay> m_display;
};

// The frame of an enhanced metafile, such as the one "コピー" offers, in
// 0.01 mm: the size an office program should give the picture.
inline QSize emfFrame(const QByteArray& emf)
{
    const auto field = [&](int offset) {
        if (emf.size() < offset + 4)
            return 0;
        const auto* b = reinterpret_cast<const unsigned char*>(emf.constData() + offset);
        return static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24);
    };
    return { field(32) - field(24), field(36) - field(28) }; // rclFrame
}

// Where end-to-end tests leave their screenshots, for a person to look at.
inline const QString artifactDir = QStringLiteral(PLUVANE_ARTIFACT_DIR);

// An end-to-end test that reads what the window copied (xclip) and keeps
// screenshots of it (ImageMagick's import).
class CopyAndShotTest : public DesktopTest {
protected:
    CopyAndShotTest() : DesktopTest({ "Xvfb", "xdotool", "xclip", "import" }) {}
};

} // namespace pluvane::fixtures
