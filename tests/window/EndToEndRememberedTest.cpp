// The same notice every month: settings chosen with keys alone are there
// again after Ctrl+Q and a new start, and the copied picture has them.

#include "DesktopDriver.h"

#include "picture/emf/EmfReader.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <set>
#include <span>

using namespace pluvane;
using namespace pluvane::fixtures;

namespace {

class EndToEndRemembered : public CopyAndShotTest {};

// Waits for a dialog with this title to show and have the keyboard.
bool dialogHasTheKeyboard(const VirtualDisplay& display, const QString& title)
{
    const QString dialog = waitForWindow(display, title);
    return !dialog.isEmpty() && waitForFocus(display, dialog);
}

// Gives the keyboard back to the window once a dialog has closed, as a
// window manager does; without one the X server gives it to no window.
void backToTheWindow(const VirtualDisplay& display, const QString& window)
{
    QThread::msleep(300);
    display.run("xdotool", { "windowfocus", "--sync", window });
    waitForFocus(display, window);
}

// Picks a colour in the colour dialog that has the keyboard: two steps right
// in its grid of basic colours, Space to take it, Return to confirm.
void pickAColour(const VirtualDisplay& display)
{
    press(display, { "Right", "Right", "space", "Return" });
}

// "#RRGGBB" as the picture's 0x00BBGGRR.
std::uint32_t colorref(const QString& hex)
{
    const uint rgb = hex.mid(1).toUInt(nullptr, 16);
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

} // namespace

TEST_F(EndToEndRemembered, KeysAloneSetFontAndColoursThatTheNextStartDraws)
{
    const VirtualDisplay& display = virtualDisplay();
    QTemporaryDir dir;
    QDir().mkpath(artifactDir);
    {
        ChildProcess app;
        const QString window = startWithTheKeyboard(display, app, dir.path());
        ASSERT_FALSE(window.isEmpty()) << "pluvane's window did not show or did not get the keyboard";
        // Tab to "フォント設定"; Alt+H takes the keyboard to the height, 20
        // replaces it, and Return confirms.
        press(display, { "Tab", "Return" });
        ASSERT_TRUE(dialogHasTheKeyboard(display, "フォント")) << "no font dialog";
        press(display, { "alt+h", "ctrl+a" });
        typeText(display, "20", 60);
        press(display, { "Return" });
        backToTheWindow(display, window);
        // Ten Tabs on from "フォント設定" reach "月の色設定", three more
        // "罫線の色設定".
        press(display, QStringList(10, "Tab") << "Return");
        ASSERT_TRUE(dialogHasTheKeyboard(display, "月の色")) << "no colour dialog for the month";
        display.run("import", { "-window", waitForWindow(display, "月の色"), artifactDir + "/remembered-colour.png" });
        pickAColour(display);
        backToTheWindow(display, window);
        press(display, QStringList(3, "Tab") << "Return");
        ASSERT_TRUE(dialogHasTheKeyboard(display, "罫線の色")) << "no colour dialog for the lines";
        pickAColour(display);
        backToTheWindow(display, window);
        press(display, { "ctrl+q" });
        EXPECT_TRUE(app.waitForFinished(10000)) << "Ctrl+Q did not end pluvane";
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    const QString file = display.configHome() + "/pluvane/pluvane.ini";
    ASSERT_TRUE(QFile::exists(file)) << "nothing remembered at " << file.toStdString();
    QSettings remembered(file, QSettings::IniFormat);
    EXPECT_EQ(remembered.value("font/height").toString().toStdString(), "20");
    const QString title = remembered.value("colors/title").toString();
    const QString lines = remembered.value("colors/lines").toString();
    EXPECT_NE(title.toStdString(), "#000000") << "see " << (artifactDir + "/remembered-colour.png").toStdString();
    EXPECT_NE(lines.toStdString(), "#000000");

    // Started again: Return on "作成", Ctrl+C, and the clipboard's picture.
    ChildProcess app;
    const QString window = startWithTheKeyboard(display, app, dir.path());
    ASSERT_FALSE(window.isEmpty()) << "pluvane's window did not show again";
    press(display, { "Return", "ctrl+c" });
    const QByteArray emf = display.run("xclip", { "-selection", "clipboard", "-t", "image/emf", "-o" }).rawOut;
    app.terminate();
    app.waitForFinished(5000);

    const auto document = readEmf(
        std::span(reinterpret_cast<const std::uint8_t*>(emf.constData()), static_cast<std::size_t>(emf.size())));
    ASSERT_TRUE(document.has_value()) << "no picture on the clipboard after Ctrl+C";
    std::set<std::int32_t> fontHeights;
    std::set<std::uint32_t> textColors, penColors;
    for (const EmfRecord& r : document->records) {
        if (const auto* font = std::get_if<EmfCreateFont>(&r))
            fontHeights.insert(font->font.height);
        if (const auto* color = std::get_if<EmfSetTextColor>(&r))
            textColors.insert(color->color);
        if (const auto* pen = std::get_if<EmfCreatePen>(&r))
            penColors.insert(pen->color);
    }
    EXPECT_TRUE(fontHeights.count(-20)) << "the day numbers are not 20 pixels high";
    EXPECT_TRUE(textColors.count(colorref(title))) << "no text in the month's colour " << title.toStdString();
    EXPECT_TRUE(penColors.count(colorref(lines))) << "no rules in the lines' colour " << lines.toStdString();
}
