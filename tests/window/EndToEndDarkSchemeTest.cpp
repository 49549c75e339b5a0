// The picture is paper: under a dark desktop colour scheme its default text
// is still black on white, byte for byte the picture of a light desktop,
// while the window's own widgets follow the desktop.

#include "DesktopDriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

using namespace pluvane::fixtures;

namespace {

class EndToEndDarkScheme : public CopyAndShotTest {
protected:
    struct Made {
        QByteArray emf;  // what "コピー" put on the clipboard
        QRgb background; // the window's background beside the buttons
        QRgb labelText;  // the darkest pixel of the "日付枠の横の長さ" label
    };

    // Starts pluvane as Qt's KDE theme sees a Plasma session, presses "作成"
    // and "コピー", and keeps what it copied and what the window looked like.
    Made makeAndCopy(const QString& shotName)
    {
        const VirtualDisplay& display = virtualDisplay();
        ChildProcess app;
        // A start that shows no window says what pluvane was doing or how
        // it ended, and the start's time is recorded: on a loaded machine
        // this test once saw no window (the display was then refused while
        // the X server reset, which the display's -noreset now prevents).
        QElapsedTimer clock;
        clock.start();
        QString window = startPluvane(display, app, {},
            { { "XDG_CURRENT_DESKTOP", "KDE" }, { "KDE_SESSION_VERSION", "5" }, { "QT_QPA_PLATFORMTHEME", "" } });
        // A program that ended is known as ended only once its end is read.
        if (window.isEmpty())
            app.waitForFinished(500);
        if (window.isEmpty() && app.state() == QProcess::Running) {
            std::cerr << "pluvane shows no window after " << clock.elapsed()
                      << " ms with the KDE desktop named; what it is doing:\n"
                      << whatItIsDoing(display, app);
            window = waitForWindow(display, "Pluvane Ver 1.0", 70);
        }
        RecordProperty("start_ms_" + shotName.toStdString(), std::to_string(clock.elapsed()));
        Made made {};
        if (window.isEmpty())
            app.waitForFinished(500);
        EXPECT_FALSE(window.isEmpty()) << "pluvane's window did not show; "
                                       << (app.state() == QProcess::Running
                                                  ? std::string("it still runs")
                                                  : "it ended with status " + std::to_string(app.exitCode())
                                                      + (app.exitStatus() == QProcess::CrashExit ? " (crashed)" : ""))
                                       << ", printing: " << app.readAllStandardError().toStdString() << "\n"
                                       << (app.state() == QProcess::Running ? whatItIsDoing(display, app) : "");
        if (window.isEmpty())
            return made;
        const QPoint origin = windowOrigin(display, window);
        clickAt(display, origin, 432, 36); // "作成"
        QThread::msleep(700);
        clickAt(display, origin, 516, 76); // "コピー"
        QThread::msleep(300);
        made.emf = display.run("xclip", { "-selection", "clipboard", "-t", "image/emf", "-o" }).rawOut;
        QDir().mkpath(artifactDir);
        const QString shot = artifactDir + "/" + shotName;
        display.run("import", { "-window", window, shot });
        app.terminate();
        app.waitForFinished(5000);
        const QImage image(shot);
        if (image.isNull())
            return made;
        made.background = image.pixel(340, 12);
        made.labelText = qRgb(255, 255, 255);
        for (int y = 144; y < 156; ++y)
            for (int x = 400; x < 490; ++x)
                if (qGray(image.pixel(x, y)) < qGray(made.labelText))
                    made.labelText = image.pixel(x, y);
        return made;
    }
};

} // namespace

TEST_F(EndToEndDarkScheme, BreezeDarkLeavesThePictureAsOnALightDesktop)
{
    const Made light = makeAndCopy("end-to-end-light-scheme.png");

    // Plasma's Breeze Dark scheme as Plasma writes it, where Qt's KDE theme
    // reads it.
    QFile::remove(virtualDisplay().configHome() + "/kdeglobals");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLUVANE_TEST_DATA_DIR "/kdeglobals-breeze-dark"),
        virtualDisplay().configHome() + "/kdeglobals"));
    const Made dark = makeAndCopy("end-to-end-dark-scheme.png");

    // The scheme reached the window: its background is Breeze Dark's.
    EXPECT_GT(qGray(light.background), 160) << std::hex << light.background;
    EXPECT_LT(qGray(dark.background), 80) << std::hex << dark.background;
    // The aqua caption keeps dark text on its fixed background.
    EXPECT_LT(qGray(dark.labelText), 80) << std::hex << dark.labelText;

    ASSERT_GT(light.emf.size(), 1000);
    EXPECT_EQ(light.emf, dark.emf) << "the picture copied under Breeze Dark differs from the light desktop's";
}
