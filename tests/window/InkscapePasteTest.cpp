// What an Inkscape user does with a copied calendar: press "作成" and "コピー"
// in the real window, then Ctrl+V in Inkscape. Inkscape takes the SVG and
// sizes it by its view box; the pasted drawing must be as wide as the
// picture's frame.

#include "DesktopDriver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace pluvane::fixtures;

namespace {

// An empty A4 drawing whose user unit is the millimetre, as Inkscape makes one.
const char* const emptyDrawing = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 210 297"></svg>
)";

class InkscapePaste : public DesktopTest {
protected:
    InkscapePaste() : DesktopTest({ "Xvfb", "xdotool", "xclip", "inkscape" }) {}
};

} // namespace

TEST_F(InkscapePaste, PastesTheCopiedCalendarAtTheFramesWidth)
{
    const VirtualDisplay& display = virtualDisplay();

    ChildProcess app;
    const QByteArray emf = copyTheCalendar(display, app);
    ASSERT_GT(emf.size(), 100) << "pluvane's window did not show, or copied no metafile";
    const double frameWidthMm = emfFrame(emf).width() / 100.0;

    QTemporaryDir dir;
    const QString drawing = dir.filePath("drawing.svg");
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(emptyDrawing);
    }
    QProcessEnvironment env = display.environment();
    env.insert("HOME", dir.path()); // a profile of its own
    {
        // Whatever happens below, Inkscape ends with this object.
        ChildProcess inkscape;
        inkscape.setProcessEnvironment(env);
        inkscape.start("inkscape", { drawing });
        ASSERT_TRUE(inkscape.waitForStarted(10000));
        const QString editor = waitForWindow(display, "drawing.svg - Inkscape", 90);
        ASSERT_FALSE(editor.isEmpty()) << "Inkscape's window did not show";
        QThread::msleep(3000); // the canvas is ready a moment after the window shows
        // With no window manager the keyboard follows the pointer: rest it on
        // the canvas and give the window the keyboard.
        const auto g = windowGeometry(display, editor);
        display.run("xdotool",
            { "mousemove", "--sync", QString::number(g["X"] + g["WIDTH"] / 2),
                QString::number(g["Y"] + g["HEIGHT"] / 2) });
        display.run("xdotool", { "windowfocus", "--sync", editor });
        ASSERT_TRUE(waitForFocus(display, editor)) << "Inkscape's window did not get the keyboard";
        press(display, { "ctrl+v" });
        QThread::msleep(1500);
        press(display, { "ctrl+s" });
        bool saved = false;
        for (int i = 0; i < 300 && !saved; ++i) {
            QFile file(drawing);
            saved = file.open(QIODevice::ReadOnly) && file.readAll().contains("<g");
            if (!saved)
                QThread::msleep(100);
        }
        ASSERT_TRUE(saved) << "Inkscape did not save a pasted drawing within 30 s";
    }

    // Inkscape measures its drawing in 96-dpi pixels: the root's box is the
    // pasted calendar's.
    const auto query = runProgram("inkscape", { "--query-all", drawing }, env, 120000);
    ASSERT_EQ(query.status, 0) << query.err.toStdString();
    const QStringList root = query.out.section('\n', 0, 0).split(',');
    ASSERT_EQ(root.size(), 5) << query.out.toStdString();
    const double pastedWidthMm = root[3].toDouble() * 25.4 / 96;
    RecordProperty("pasted_width_mm", QString::number(pastedWidthMm, 'f', 2).toStdString());
    RecordProperty("frame_width_mm", QString::number(frameWidthMm, 'f', 2).toStdString());
    EXPECT_NEAR(pastedWidthMm, frameWidthMm, 0.15);
}
