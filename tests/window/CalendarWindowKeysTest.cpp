// The window from the keyboard: where the focus starts, the tab cycle, and
// Enter on the focused button.

#include "WindowDriver.h"

#include "window/CalendarWindow.h"
#include "window/controls/SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

using namespace pluvane;
using fixtures::child;
using fixtures::testServices;
using fixtures::whenModalOpens;

namespace {

// Drives a shown CalendarWindow from the keyboard and checks several things: where the focus
// starts, the Tab order, Enter, the shortcuts, accessible names and mnemonics. Each test builds a
// ShownWindow, which shows and activates the window before any key is sent, and finds controls by
// object name through child. Dialogs opened by a key are caught with whenModalOpens, which is
// registered before the key because a modal dialog holds the key press until it closes.
// focusedControl maps whatever widget holds the focus onto a name in tabCycle. tabCycle lists the
// sixteen controls in their expected Tab order, from Button1 to Button8.
const QStringList tabCycle { "Button1", "Button2", "Calendar1", "Spinyear", "Spinmon", "xtrack", "ytrack", "Button3",
    "Button4", "montrack", "tukiiti", "Button5", "Button6", "ptn", "Button7", "Button8" };

// The named control the focused widget belongs to (a radio button is part of
// its group, a spin box's text part of the box).
QString focusedControl()
{
    // Walks up from the focus widget, so a radio button or a spin box's line edit reports the
    // named control around it; the first ancestor found in tabCycle wins.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (tabCycle.contains(widget->objectName()))
            return widget->objectName();
    // When nothing on the chain is named, the result gives the focus widget's class, or (none)
    // with no focus, so a failed comparison shows where the focus went.
    return QApplication::focusWidget()
        ? "(unnamed " + QString(QApplication::focusWidget()->metaObject()->className()) + ")"
        : QString("(none)");
}

// Built fresh in each test from testServices and destroyed at the end of that test's scope.
struct ShownWindow {
    ShownWindow()
    {
        window.show();
        // Keys and focus reach only the active window, so the constructor waits for activation; a
        // failed wait is reported but the test goes on.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    CalendarWindow window { testServices() };
};

} // namespace

TEST(CalendarWindowKeys, FocusStartsOnMakeAndShows)
{
    ShownWindow w;
    EXPECT_EQ(focusedControl().toStdString(), "Button1");
    auto* make = child<QPushButton>(w.window, "Button1");
    // Grabs Button1 while it has the focus, then again after the focus moves to Button2; the two
    // images must differ, so the focus is drawn.
    const QImage focused = make->grab().toImage();
    child<QPushButton>(w.window, "Button2")->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = make->grab().toImage();
    EXPECT_NE(focused, unfocused) << "the focused button looks like any other";
}

TEST(CalendarWindowKeys, TabVisitsExactlyTheSixteenControlsBothWays)
{
    ShownWindow w;
    child<QWidget>(w.window, "Button1")->setFocus(Qt::TabFocusReason);
    QStringList forward { focusedControl() };
    // Sixteen Tabs from Button1 must pass every control once and come back to Button1, giving
    // seventeen names.
    for (qsizetype i = 0; i < tabCycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusedControl();
    }
    EXPECT_EQ(forward.join(" ").toStdString(), (tabCycle + QStringList { "Button1" }).join(" ").toStdString());

    QStringList backward { focusedControl() };
    // Backtab starts where the forward pass ended, at Button1, and must walk the list in reverse:
    // Button1, Button8, Button7 and so on down to Button2, then Button1.
    for (qsizetype i = 0; i < tabCycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << focusedControl();
    }
    QStringList reversed { "Button1" };
    for (qsizetype i = tabCycle.size() - 1; i >= 0; --i)
        reversed << tabCycle[i];
    EXPECT_EQ(backward.join(" ").toStdString(), reversed.join(" ").toStdString());
}

TEST(CalendarWindowKeys, EnterAndKeypadEnterPressTheFocusedButton)
{
    ShownWindow w;
    auto* make = child<QPushButton>(w.window, "Button1");
    QTest::keyClick(make, Qt::Key_Return);
    // Return on the focused make button makes the picture, which madeflag records.
    EXPECT_TRUE(w.window.madeflag);

    bool opened = false;
    // Registered before the key because the colour dialog is modal; the key press returns only
    // after this handler rejects it.
    whenModalOpens([&](QWidget* dialog) {
        opened = qobject_cast<QColorDialog*>(dialog) != nullptr;
        static_cast<QDialog*>(dialog)->reject();
    });
    auto* monthColour = child<QPushButton>(w.window, "Button5");
    monthColour->setFocus(Qt::TabFocusReason);
    QTest::keyClick(monthColour, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(opened) << "keypad Enter did not press the colour button";
}

TEST(CalendarWindowKeys, EnterInASpinBoxIsRefusedAndPressesNothing)
{
    ShownWindow w;
    auto* year = child<SpinEdit>(w.window, "Spinyear");
    QSignalSpy refused(year, &SpinEdit::keyRefused);
    year->setFocus(Qt::TabFocusReason);
    // Return and keypad Enter each emit keyRefused once, giving two; neither reaches the make
    // button nor opens a dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(refused.count(), 2);
    EXPECT_FALSE(w.window.madeflag);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(CalendarWindowKeys, ShortcutsSaveCopyHelpAndClose)
{
    ShownWindow w;
    // Keys go where the focus is, in the window, as after any dialog closed.
    auto focused = [&]() -> QWidget* {
        // Called before every key rather than once, so each key is sent with the window active
        // again after the last dialog has closed.
        QApplication::setActiveWindow(&w.window);
        return w.window.focusWidget() ? w.window.focusWidget() : &w.window;
    };
    QTest::keyClick(focused(), Qt::Key_Return); // makes the picture

    // Ctrl+S opens the save dialog; F1 a help box.
    for (auto [key, modifiers, kind] : { std::tuple { Qt::Key_S, Qt::ControlModifier, "QFileDialog" },
             std::tuple { Qt::Key_F1, Qt::NoModifier, "QMessageBox" } }) {
        QString opened;
        whenModalOpens([&](QWidget* modal) {
            opened = modal->metaObject()->className();
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::keyClick(focused(), key, modifiers);
        // Gives the modal handler time to run and close the dialog before the class name is
        // compared.
        QTest::qWait(50);
        EXPECT_EQ(opened.toStdString(), kind);
    }

    // Ctrl+Shift+C and Ctrl+C copy the picture, unless a box has selected
    // text, which Ctrl+C then copies.
    for (auto modifiers : { Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::ControlModifier) }) {
        QApplication::clipboard()->clear();
        // The clipboard is cleared first, so an image/emf format can only come from this key.
        QTest::keyClick(focused(), Qt::Key_C, modifiers);
        EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("image/emf")) << modifiers;
    }
    auto* yearText = child<SpinEdit>(w.window, "Spinyear")->findChild<QLineEdit*>("text");
    yearText->setFocus(Qt::TabFocusReason);
    // With the year text selected, Ctrl+C takes the text instead: the clipboard holds the year and
    // no image/emf.
    yearText->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(yearText, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), yearText->text());
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat("image/emf"));

    // Ctrl+Q and Ctrl+W close the window.
    for (auto key : { Qt::Key_Q, Qt::Key_W }) {
        // A new window for each key, since the one before was closed by its shortcut.
        ShownWindow other;
        QTest::keyClick(other.window.focusWidget(), key, Qt::ControlModifier);
        EXPECT_FALSE(other.window.isVisible()) << key;
    }
}

TEST(CalendarWindowKeys, ControlsHaveAccessibleNamesAndTheCaptionsAreBuddies)
{
    ShownWindow w;
    const std::pair<const char*, const char*> named[] = { { "Spinyear", "年" }, { "Spinmon", "月" },
        { "xtrack", "日付枠の横の長さ" }, { "ytrack", "日付枠の縦の長さ" }, { "montrack", "月の文字の大きさ" },
        { "Calendar1", "月のカレンダー" }, { "Image1", "プレビュー" } };
    // Each listed control's accessible Name must equal the given caption exactly; a missing
    // interface stops the test.
    for (auto [name, accessible] : named) {
        QWidget* control = child<QWidget>(w.window, name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), accessible) << name;
    }
    for (const char* box : { "Spinyear", "Spinmon" }) {
        auto* spin = child<SpinEdit>(w.window, box);
        // The line edit and both arrow buttons inside each spin box need a non-empty name of their
        // own.
        for (const char* part : { "text", "up", "down" }) {
            auto* widget = spin->findChild<QWidget*>(part);
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
                << box << " " << part;
        }
    }
    const std::pair<const char*, const char*> buddies[] = { { "Label8", "Spinyear" }, { "Label9", "Spinmon" },
        { "Label5", "xtrack" }, { "Label6", "ytrack" }, { "Label7", "montrack" } };
    // Each caption label must have its control as buddy, so the caption's mnemonic moves the focus
    // there.
    for (auto [label, control] : buddies)
        EXPECT_EQ(child<QLabel>(w.window, label)->buddy(), child<QWidget>(w.window, control)) << label;
}

TEST(CalendarWindowKeys, AltAndACaptionsLetterReachTheFontDialogsControls)
{
    ShownWindow w;
    QString focused;
    whenModalOpens([&](QWidget* dialog) {
        // A mnemonic reaches only the active window, and a dialog that has
        // just opened is made active a moment later.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 5000));
        // Alt+H must move the focus into the dialog's control named height.
        QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The focus may land on a child, such as a spin box's line edit, so ancestors are checked
        // until one is named height.
        for (QWidget* p = QApplication::focusWidget(); p && focused != "height"; p = p->parentWidget())
            if (p->objectName() == "height")
                focused = "height";
        static_cast<QDialog*>(dialog)->reject();
    });
    // Button2 opens the dialog; the handler runs while the dialog is modal, and focused is read
    // after the click returns.
    QTest::mouseClick(child<QPushButton>(w.window, "Button2"), Qt::LeftButton);
    EXPECT_EQ(focused.toStdString(), "height");
}
