// The font and colour buttons: what their dialogs store, and what a
// cancelled dialog leaves alone.

#include "WindowDriver.h"

#include "window/CalendarWindow.h"

#include <QColorDialog>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace pluvane;
using fixtures::caption;
using fixtures::child;
using fixtures::testServices;
using fixtures::whenModalOpens;

// Cancelling keeps the default FontSpec, yet the readouts are still recomputed from the default
// font.
TEST(CalendarWindow, FontButtonRefreshesTheReadoutsAlsoWhenCancelled)
{
    CalendarWindow w(testServices());
    w.show();
    // Each handler is set up before the click that opens its dialog; this one rejects whatever
    // dialog opens.
    whenModalOpens([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    QTest::mouseClick(child<QPushButton>(w, "Button2"), Qt::LeftButton);
    // The default font's digits are 8 pixels wide: 7 * (16 + 10).
    EXPECT_EQ(caption(w, "Label3"), "MAX X=182");
    EXPECT_EQ(w.canvasFont(), FontSpec {});

    whenModalOpens([](QWidget* dialog) {
        // The font dialog is driven through its spin box named height; 24 entered there is stored
        // as a height of -24.
        dialog->findChild<QSpinBox*>("height")->setValue(24);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button2"), Qt::LeftButton);
    EXPECT_EQ(w.canvasFont().height, -24);
    // At 24 pixels the digits are 15 wide: 7 * (30 + 10), and six rows of
    // 24 + 10 under a 20-pixel title and a 16 + 2 weekday band: 204 + 43.
    EXPECT_EQ(caption(w, "Label3"), "MAX X=280");
    EXPECT_EQ(caption(w, "Label4"), "MAX Y=247");
}

TEST(CalendarWindow, AChosenFontChangesOnlyTheCanvasFont)
{
    CalendarWindow w(testServices());
    w.show();
    const QFont windowFont = w.font();
    const QFont buttonFont = child<QPushButton>(w, "Button1")->font();
    whenModalOpens([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>("height")->setValue(30);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button2"), Qt::LeftButton);
    EXPECT_EQ(w.canvasFont().height, -30);
    // Only the canvas font changes; the window's own font and its buttons' fonts stay as they
    // were.
    EXPECT_EQ(w.font(), windowFont);
    EXPECT_EQ(child<QPushButton>(w, "Button1")->font(), buttonFont);
}

TEST(CalendarWindow, EachColourButtonOpensOnItsOwnColourAndNamesIt)
{
    CalendarWindow w(testServices());
    w.show();
    struct Step {
        const char* button;
        const char* title;
        QColor opensOn;
        QColor picked;
        bool confirm;
    };
    // Red for the month, then the weekday dialog still opens on black, and
    // the month's again on red.
    const Step steps[] = {
        { "Button5", "月の色", Qt::black, Qt::red, true },
        { "Button6", "曜日の色", Qt::black, Qt::green, false },
        { "Button7", "罫線の色", Qt::black, Qt::blue, true },
        { "Button5", "月の色", Qt::red, Qt::red, false },
    };
    // Each step sets up its own handler, clicks its button, then checks the title and the colour
    // the dialog opened on; SCOPED_TRACE names the step in any failure.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        QString title;
        QColor openedOn;
        whenModalOpens([&](QWidget* dialog) {
            auto* d = qobject_cast<QColorDialog*>(dialog);
            ASSERT_NE(d, nullptr);
            title = d->windowTitle();
            openedOn = d->currentColor();
            d->setCurrentColor(step.picked);
            // Only confirmed steps store their pick. The weekday's green is rejected, and the last
            // Button5 step shows the month's red was kept.
            step.confirm ? d->accept() : d->reject();
        });
        QTest::mouseClick(child<QPushButton>(w, step.button), Qt::LeftButton);
        EXPECT_EQ(title.toStdString(), step.title);
        EXPECT_EQ(openedOn, step.opensOn);
    }
    // Month red from the first step, weekday unchanged at black, and ruling colour the pure blue
    // of rgbColor(0, 0, 255).
    EXPECT_EQ(w.moncolor, clRed);
    EXPECT_EQ(w.weekcolor, clBlack);
    EXPECT_EQ(w.linecolor, rgbColor(0, 0, 255));
}
