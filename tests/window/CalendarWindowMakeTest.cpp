// Making the picture: the readouts that follow the controls, the fitted
// preview, and a make that fails.
//
// The numbers are for the default font, IPA P Gothic 12 pixels high, whose
// digits are 8 pixels wide: a cell is 16 + xtrack wide and the picture 7
// cells, so at the default tracks the picture is 182 x 167 pixels, shown in
// a 228 x 210 box (182 * 210 / 167, truncated).

#include "WindowDriver.h"

#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/controls/MonthCalendar.h"
#include "window/controls/SpinEdit.h"
#include "window/controls/TrackBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace pluvane;
using fixtures::caption;
using fixtures::child;
using fixtures::testServices;
using fixtures::whenModalOpens;

// Checks how CalendarWindow turns its controls into a picture. Track bars update the X, Y and MAX
// readouts at once but leave the preview alone until Button1 makes a new picture. The year and
// month boxes steer the calendar and the settings. A make that fails, or that falls back to
// another font, shows a message box. Each test builds its own window from testServices, finds
// controls by object name, presses them with QTest, and handles dialogs with whenModalOpens or a
// timer because they block the click. At the default xtrack of 10, 7 * (16 + 10) gives MAX X=182.
TEST(CalendarWindow, TrackBarMovesUpdateTheReadoutsButNotThePreview)
{
    CalendarWindow w(testServices());
    w.show();
    auto* xtrack = child<TrackBar>(w, "xtrack");
    xtrack->setFocus();
    // One Right arrow moves xtrack from 10 to 11, and MAX X follows at once; MAX Y stays at 167
    // since only the width changed.
    QTest::keyClick(xtrack, Qt::Key_Right);
    EXPECT_EQ(caption(w, "Label1"), "X= 11");
    EXPECT_EQ(caption(w, "Label3"), "MAX X=189"); // 7 * (16 + 11)
    EXPECT_EQ(caption(w, "Label4"), "MAX Y=167");

    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    ASSERT_TRUE(w.madeflag);
    const Picture made = child<PreviewImage>(w, "Image1")->picture();
    const QString readoutAfterMake = caption(w, "Label3");
    xtrack->setFocus();
    // Fourteen more steps take xtrack from 11 to 25 after a make; the readout moves, but the
    // preview still shares its bytes with the made picture, so moving a track does not remake it.
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(xtrack, Qt::Key_Right); // to 25
    EXPECT_EQ(caption(w, "Label1"), "X= 25");
    EXPECT_EQ(caption(w, "Label3"), "MAX X=287"); // 7 * (16 + 25)
    EXPECT_NE(caption(w, "Label3"), readoutAfterMake);
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->picture().sharesBytesWith(made));

    auto* ytrack = child<TrackBar>(w, "ytrack");
    ytrack->setFocus();
    QTest::keyClick(ytrack, Qt::Key_PageUp);
    EXPECT_EQ(caption(w, "Label2"), "Y= 12");
}

TEST(CalendarWindow, MakeShowsTheFittedPictureAndReadouts)
{
    CalendarWindow w(testServices());
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    auto* image = child<PreviewImage>(w, "Image1");
    // The 182 x 167 picture is fitted by height into the 280 x 210 box: 182 * 210 / 167 = 228.9,
    // truncated to 228, with the box kept at 24, 32.
    EXPECT_EQ(image->geometry(), QRect(24, 32, 228, 210));
    EXPECT_EQ(image->picture().widthPx(), 182);
    EXPECT_EQ(image->picture().heightPx(), 167);
    EXPECT_EQ(image->picture().widthHmm(), 6370); // 0.35 mm a pixel on the reference screen
    // 5845 = 167 * 35, the same 0.35 mm a pixel as the width.
    EXPECT_EQ(image->picture().heightHmm(), 5845);
    EXPECT_EQ(caption(w, "Label3"), "MAX X=182");
    EXPECT_EQ(caption(w, "Label4"), "MAX Y=167");
    EXPECT_TRUE(w.madeflag);

    // The preview shows the picture: red Sunday pixels on the white paper.
    const QImage shot = w.grab(QRect(24, 32, 280, 210)).toImage();
    // Counts strongly red pixels in the left sixth of a grab of the whole box, 46 of 280 columns,
    // which covers the first of the seven day columns, where Sundays are drawn.
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width() / 6; ++x) {
            const QRgb c = shot.pixel(x, y);
            red += qRed(c) > 160 && qGreen(c) < 110 && qBlue(c) < 110;
        }
    // More than ten such pixels means the picture is shown, not an empty box.
    EXPECT_GT(red, 10);
}

TEST(CalendarWindow, TheTitleMonthFollowsTheMonthBoxWhateverTheDay)
{
    CalendarWindow w(testServices());
    auto* calendar = child<MonthCalendar>(w, "Calendar1");
    auto* year = child<SpinEdit>(w, "Spinyear");
    auto* month = child<SpinEdit>(w, "Spinmon");
    // January 31, then February 2024: the calendar clamps the day to 29 for the leap year, and
    // titlemonth follows the month box.
    month->setValue(1);
    calendar->setDay(31);
    year->setValue(2024);
    month->setValue(2);
    EXPECT_EQ(calendar->date(), QDate(2024, 2, 29));
    EXPECT_EQ(w.settings().titlemonth, 2);
    month->setValue(3);
    // March gives 31 again, so the asked-for day is kept and only clamped within each month; no
    // dialog opens along the way.
    EXPECT_EQ(calendar->date(), QDate(2024, 3, 31));
    EXPECT_EQ(w.settings().titlemonth, 3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(CalendarWindow, TypingAYearMovesTheCalendarAlong)
{
    CalendarWindow w(testServices());
    w.show();
    auto* text = child<QLineEdit>(*child<SpinEdit>(w, "Spinyear"), "text");
    text->setFocus();
    text->selectAll();
    // The calendar and the settings follow the text as it is typed, without the box losing the
    // focus.
    QTest::keyClicks(text, "2015");
    EXPECT_EQ(child<MonthCalendar>(w, "Calendar1")->year(), 2015);
    EXPECT_EQ(w.settings().year, 2015);
}

TEST(CalendarWindow, PressingMakeBringsATypedYearIntoRangeFirst)
{
    CalendarWindow w(testServices());
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* text = child<QLineEdit>(*child<SpinEdit>(w, "Spinyear"), "text");
    text->setFocus();
    text->selectAll();
    // 1850 lies below the year range. While the box has the focus it is read as typed; pressing
    // make first brings the box to 1900 and then makes the picture with it.
    QTest::keyClicks(text, "1850");
    EXPECT_EQ(w.settings().year, 1850); // read as typed while the box has the focus
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_EQ(text->text(), "1900");
    EXPECT_EQ(child<MonthCalendar>(w, "Calendar1")->year(), 1900);
    EXPECT_TRUE(w.madeflag);
}

TEST(CalendarWindow, AFailingMakeShowsOneErrorBoxAndChangesNothing)
{
    WindowServices services = testServices();
    services.screen = [] { return ScreenMetrics {}; }; // no recording can start
    services.executablePath = "/opt/tools/PLUVANE.bin";
    CalendarWindow w(services);
    w.show();
    int boxes = 0;
    QString title, text;
    bool windowDisabled = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Records the box and the window's state while the box is open, then presses OK; a failed
    // ASSERT inside returns only from this handler.
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ++boxes;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        windowDisabled = !w.isEnabled();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    // Lets a second box, if any, open before boxes is counted.
    QTest::qWait(50);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(title, "Pluvane");
    EXPECT_EQ(text, "ｼｽﾃﾑ ﾘｿｰｽが足りません.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    // The window is disabled while the box is shown and enabled again afterwards; no picture, no
    // madeflag and no MAX X number are left behind.
    EXPECT_TRUE(windowDisabled);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.madeflag);
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->picture().isNull());
    EXPECT_EQ(caption(w, "Label3"), "MAX X=");
}

// A face no installed font has is drawn with a stand-in; the window says so
// in a warning box at the first make, not at every one.
TEST(CalendarWindow, AFontStandInIsWarnedOfOnce)
{
    CalendarWindow w(testServices());
    w.show();
    // Accepts the font dialog with a family name that no installed font has, so the canvas font
    // keeps that name and drawing must use another font.
    whenModalOpens([](QWidget* modal) {
        auto* family = modal->findChild<QComboBox*>("family");
        ASSERT_NE(family, nullptr);
        family->setEditText("Pluvane No Such Face");
        qobject_cast<QDialog*>(modal)->accept();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button2"), Qt::LeftButton);
    ASSERT_EQ(w.canvasFont().name, "Pluvane No Such Face");

    QStringList texts;
    std::vector<QMessageBox::Icon> icons;
    for (int make = 0; make < 2; ++make) {
        // Fires once, box or not, so nothing is left waiting for a later one.
        QTimer::singleShot(200, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                icons.push_back(box->icon());
                box->button(QMessageBox::Ok)->click();
            }
        });
        // The click returns only once the timer has closed a modal box; qWait(300) outlasts the
        // 200 ms timer when no box opens.
        QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
        QTest::qWait(300);
    }
    // Two makes give one box: the warning comes only at the first.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("font Pluvane No Such Face is not installed; drawn with "))
        << texts[0].toStdString();
    EXPECT_EQ(icons[0], QMessageBox::Warning);
    EXPECT_TRUE(w.madeflag);
}

TEST(CalendarWindow, ADarkDesktopPaletteLeavesThePictureBlackOnWhite)
{
    // Makes a picture in a new window and returns its bytes and Label5's text colour, so both
    // palettes are measured the same way.
    auto made = [] {
        CalendarWindow w(testServices());
        w.show();
        QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
        const QColor labelText = child<QWidget>(w, "Label5")->palette().color(QPalette::WindowText);
        const auto bytes = child<PreviewImage>(w, "Image1")->picture().bytes();
        return std::make_pair(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), labelText);
    };
    const auto light = made();

    // Breeze Dark's colours, as Qt's KDE theme hands them to the application.
    const QPalette before = QApplication::palette();
    // Light text on a dark window colour, set for the whole application and put back before the
    // expectations, so later tests run on the old palette.
    QPalette dark(QColor(252, 252, 252), QColor(42, 46, 50));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(27, 30, 32));
    QApplication::setPalette(dark);
    const auto underDark = made();
    QApplication::setPalette(before);

    // Equal bytes mean the picture is drawn regardless of the desktop palette; Label5 must keep
    // black text under the dark palette too.
    EXPECT_TRUE(light.first == underDark.first) << "the picture's bytes follow the desktop's palette";
    EXPECT_EQ(underDark.second, QColor(Qt::black)) << "the aqua caption's text follows the dark palette";
}

TEST(CalendarWindow, MakeDrawsWhatTheYearAndMonthBoxesShow)
{
    CalendarWindow w(testServices());
    w.show();
    auto* year = child<SpinEdit>(w, "Spinyear");
    auto* month = child<SpinEdit>(w, "Spinmon");
    auto* yearText = year->findChild<QLineEdit*>("text");
    auto* monthText = month->findChild<QLineEdit*>("text");
    yearText->setText("2027");
    monthText->setFocus(Qt::TabFocusReason);
    // Pasted, and "作成" pressed by a key, so the box never loses the focus.
    monthText->setText(QString::fromUtf8("\uFF15 ")); // a full-width 5 and a space
    // click() presses the button without moving the focus, so the month text is read while its box
    // still has the focus. The full-width 5 and the trailing space come out as 5 in the box, the
    // month and titlemonth.
    child<QPushButton>(w, "Button1")->click();
    EXPECT_EQ(month->text().toStdString(), "5");
    EXPECT_EQ(w.settings().month, 5);
    EXPECT_EQ(w.settings().titlemonth, 5);

    yearText->setFocus(Qt::TabFocusReason);
    yearText->setText(QString::fromUtf8("令和9"));
    QSignalSpy refused(year, &SpinEdit::keyRefused);
    // The year text set here is not a number the box takes; the make leaves 2027 in the box and in
    // the settings, and keyRefused fires exactly once.
    child<QPushButton>(w, "Button1")->click();
    EXPECT_EQ(year->text().toStdString(), "2027");
    EXPECT_EQ(w.settings().year, 2027);
    EXPECT_EQ(refused.count(), 1) << "no beep when the typed year was put back";
}
