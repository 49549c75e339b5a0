// At every scale a desktop may use, the window opens large enough for all of
// its controls: no scroll bar shows, nothing is hidden behind one.

#include "DesktopDriver.h"

#include <QDir>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

using namespace pluvane::fixtures;

namespace {

const QString artifacts = QStringLiteral(PLUVANE_ARTIFACT_DIR);

class EndToEndScale : public DesktopTest {
protected:
    // Room for the window at twice its size.
    EndToEndScale() : DesktopTest({ "Xvfb", "xdotool", "import" }, QStringLiteral("2560x1600x24")) {}
};

// The pixels of the window's last `band` columns and rows that differ from
// its background: a scroll bar shows as such pixels along the right or the
// bottom edge, where the window has only empty margin.
int pixelsOffTheBackground(const QImage& image, double scale, int band)
{
    const QRgb background = image.pixel(int(340 * scale), int(12 * scale));
    int off = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x >= image.width() - band || y >= image.height() - band) && image.pixel(x, y) != background)
                ++off;
    return off;
}

QImage shotOf(const VirtualDisplay& display, const QString& window, const QString& name)
{
    QDir().mkpath(artifacts);
    const QString shot = artifacts + "/" + name;
    display.run("import", { "-window", window, shot });
    return QImage(shot);
}

} // namespace

TEST_F(EndToEndScale, NoScrollBarShowsAtAnyScale)
{
    struct Case {
        const char* variable;
        const char* value;
        double scale; // what it makes of a logical pixel
    };
    const Case cases[] = {
        { "QT_SCALE_FACTOR", "1", 1.0 },
        { "QT_SCALE_FACTOR", "1.25", 1.25 },
        { "QT_SCALE_FACTOR", "1.5", 1.5 },
        { "QT_SCALE_FACTOR", "1.75", 1.75 },
        { "QT_SCALE_FACTOR", "2", 2.0 },
        { "QT_FONT_DPI", "144", 1.5 },
        { "QT_FONT_DPI", "168", 1.75 },
    };
    const VirtualDisplay& display = virtualDisplay();
    // A window manager places and frames the window as a desktop does.
    ChildProcess manager;
    if (!QStandardPaths::findExecutable("twm").isEmpty()) {
        manager.setProcessEnvironment(display.environment());
        manager.start("twm", {});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        ChildProcess app;
        const QString window = startPluvane(display, app, {}, { { c.variable, c.value } });
        ASSERT_FALSE(window.isEmpty()) << "pluvane's window did not show";
        QThread::msleep(800);
        const QString name = QString("scale-%1-%2.png").arg(c.variable, c.value);
        const QImage opened = shotOf(display, window, name);
        ASSERT_FALSE(opened.isNull());
        const int band = int(std::ceil(6 * c.scale));
        EXPECT_EQ(pixelsOffTheBackground(opened, c.scale, band), 0)
            << "something other than the background along the window's right or bottom edge, " << name.toStdString();

        // The check sees scroll bars where there are some: a window made
        // smaller than its controls shows them.
        const auto geometry = windowGeometry(display, window);
        display.run("xdotool",
            { "windowsize", "--sync", window, QString::number(geometry["WIDTH"] - 40),
                QString::number(geometry["HEIGHT"] - 40) });
        QThread::msleep(500);
        const QImage smaller = shotOf(display, window, "smaller-" + name);
        EXPECT_GT(pixelsOffTheBackground(smaller, c.scale, band), 0) << "no scroll bar seen in a window too small";
        app.terminate();
        app.waitForFinished(5000);
    }
    manager.terminate();
    manager.waitForFinished(5000);
}
