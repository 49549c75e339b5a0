/*
 * Drives the conventions dialog through Qt Test from inside its own modal loop. The tests check
 * the editors' starting state, the title samples built for the month the dialog opens on, that OK
 * stores the edits while Cancel discards them, and the Saturday colour picked through a shared
 * ColorChooser. Helpers find editors by object name, click boxes and buttons as a user would, and
 * schedule each action on a zero-delay timer so it runs once run() has shown the dialog. Stored
 * conventions are checked by applying them to a CalendarSettings snapshot.
 */
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/ColorChooser.h"
#include "window/controls/RadioGroup.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pluvane;

namespace {

constexpr TColor blue = 0xFF0000; // 0x00BBGGRR

// Looks up a child by object name and records a failure tagged with the name when there is none;
// callers use the result unchecked, so a missing editor shows up first as this named failure.
template <class T> T* editor(const QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Collects the texts of the radio buttons named item0, item1, and so on, in order, and stops at
// the first missing index, so a gap in the numbering would hide every later item.
QStringList itemCaptions(const QWidget& dialog, const char* group)
{
    QStringList captions;
    for (int i = 0;; ++i) {
        auto* item = editor<RadioGroup>(dialog, group)->findChild<QRadioButton*>(QStringLiteral("item%1").arg(i));
        if (!item)
            return captions;
        captions << item->text();
    }
}

// Every test opens the dialog on a month whose title month is the month itself.
CalendarSettings monthOf(int year, int month)
{
    CalendarSettings s;
    s.year = year;
    s.month = month;
    s.titlemonth = month;
    return s;
}

// Runs the dialog, acting on it from inside its event loop as the user would.
bool runAndThen(CalendarConventionsDialog& dialog, const CalendarSettings& current,
    const std::function<void(CalendarConventionsDialog&)>& act)
{
    bool acted = false;
    // run() blocks in the dialog's event loop, so this zero-delay timer fires only once the dialog
    // is shown; acted proves the action ran before run() returned.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        act(dialog);
        acted = true;
    });
    // If the action neither accepts nor rejects the dialog, run() never returns, which is why
    // every caller ends with OK, Cancel or reject().
    const bool confirmed = dialog.run(current);
    EXPECT_TRUE(acted);
    return confirmed;
}

// Clicks a check box on its indicator, which sits at its left whatever its width.
void tick(const QWidget& dialog, const char* name)
{
    auto* box = editor<QCheckBox>(dialog, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void clickButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(editor<QDialogButtonBox>(dialog, "buttons")->button(which), Qt::LeftButton);
}

// The five boxes that put text beneath the day numbers, in the order their captions are expected.
constexpr const char* cellTextBoxes[]
    = { "cellTextHoliday", "cellTextSekki", "cellTextRokuyo", "cellTextLunar", "cellTextMoon" };

// Sets every editor away from its default: holidays, a Saturday colour,
// Monday first, Japanese labels, the era title, and 六曜 and the old date
// beneath the numbers.
void editEverything(CalendarConventionsDialog& d)
{
    tick(d, "holidays");
    tick(d, "cellTextRokuyo");
    tick(d, "cellTextLunar");
    tick(d, "saturday");
    editor<RadioGroup>(d, "firstWeekday")->setItemIndex(1);
    editor<RadioGroup>(d, "weekdayLabels")->setItemIndex(1);
    // Item 2 of titleText is the era form, the third sample in the title test, which the tests
    // below expect as TitleText::EraMonth.
    editor<RadioGroup>(d, "titleText")->setItemIndex(2);
}

// A fresh dialog that has never been run already holds the default conventions, and every editor
// shows them.
TEST(CalendarConventionsDialog, OffersTheFiveSettingsStartingOnTheDefaults)
{
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    EXPECT_EQ(dialog.windowTitle(), "詳細設定");
    EXPECT_EQ(dialog.conventions(), CalendarConventions {});
    EXPECT_EQ(dialog.conventions().saturdayColor, blue);
    EXPECT_FALSE(editor<QCheckBox>(dialog, "holidays")->isChecked());
    EXPECT_FALSE(editor<QCheckBox>(dialog, "saturday")->isChecked());
    // The colour button stays off while the saturday box is unticked.
    EXPECT_FALSE(editor<QPushButton>(dialog, "saturdayColor")->isEnabled());
    EXPECT_EQ(itemCaptions(dialog, "firstWeekday"), QStringList({ "日曜", "月曜" }));
    EXPECT_EQ(itemCaptions(dialog, "weekdayLabels"), QStringList({ "SUN–SAT", "日–土" }));
    // All three radio groups start on their first item.
    for (const char* group : { "firstWeekday", "weekdayLabels", "titleText" })
        EXPECT_EQ(editor<RadioGroup>(dialog, group)->itemIndex(), 0) << group;
    QStringList captions;
    for (const char* box : cellTextBoxes) {
        EXPECT_FALSE(editor<QCheckBox>(dialog, box)->isChecked()) << box;
        captions << editor<QCheckBox>(dialog, box)->text();
    }
    EXPECT_EQ(captions,
        QStringList({ "祝日名(&N)", "二十四節気・雑節(&K)", "六曜(&R)", "旧暦の日付(&O)", "月の満ち欠け(&M)" }));

    // Nothing ticked or chosen: the snapshot draws the plain calendar.
    CalendarSettings s = monthOf(2027, 3);
    // The default blue is stored but not applied: with saturday unticked, the snapshot's colour
    // stays nullopt.
    dialog.conventions().applyTo(s);
    EXPECT_EQ(s.holidays, HolidayCalendar::None);
    EXPECT_EQ(s.saturdayColor, std::nullopt);
    EXPECT_EQ(s.firstWeekday, FirstWeekday::Sunday);
    EXPECT_EQ(s.weekdayLabels, WeekdayLabels::English);
    EXPECT_EQ(s.titleText, TitleText::Month);
    EXPECT_TRUE(s.cellText.empty());
}

// One dialog is reused, so the captions must be rebuilt from each run's month. The 2019 cases fall
// on either side of the era change in May 2019: April is still 平成31年 and May is 令和元年.
TEST(CalendarConventionsDialog, ShowsEachTitleFormForTheMonthItOpensOn)
{
    struct Case {
        int year, month;
        QStringList samples;
    };
    const Case cases[] = {
        { 2027, 3, { "3", "2027年3月", "令和9年3月", "March 2027" } },
        { 2019, 4, { "4", "2019年4月", "平成31年4月", "April 2019" } },
        { 2019, 5, { "5", "2019年5月", "令和元年5月", "May 2019" } },
    };
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    for (const Case& c : cases) {
        QStringList shown;
        runAndThen(dialog, monthOf(c.year, c.month), [&](CalendarConventionsDialog& d) {
            shown = itemCaptions(d, "titleText");
            // reject() ends the loop so the next case can open the same dialog.
            d.reject();
        });
        EXPECT_EQ(shown, c.samples) << c.year << "-" << c.month;
    }
}

TEST(CalendarConventionsDialog, OkStoresTheEditsAndTheSnapshotCarriesThem)
{
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    // OK makes run() return true, and conventions() then holds the edits.
    EXPECT_TRUE(runAndThen(dialog, monthOf(2027, 3), [](CalendarConventionsDialog& d) {
        editEverything(d);
        clickButton(d, QDialogButtonBox::Ok);
    }));
    CalendarSettings s = monthOf(2027, 3);
    dialog.conventions().applyTo(s);
    EXPECT_EQ(s.holidays, HolidayCalendar::Japan);
    // No colour was ever chosen, so ticking saturday turns on the default blue.
    EXPECT_EQ(s.saturdayColor, std::optional<TColor>(blue));
    EXPECT_EQ(s.firstWeekday, FirstWeekday::Monday);
    EXPECT_EQ(s.weekdayLabels, WeekdayLabels::Japanese);
    EXPECT_EQ(s.titleText, TitleText::EraMonth);
    EXPECT_EQ(s.cellText, (CellTextKinds { CellTextKind::Rokuyo, CellTextKind::Lunar }));

    // The next opening shows what was stored.
    runAndThen(dialog, monthOf(2027, 3), [](CalendarConventionsDialog& d) {
        EXPECT_TRUE(editor<QCheckBox>(d, "holidays")->isChecked());
        // Only the Rokuyo and Lunar boxes should reopen ticked.
        for (const char* box : cellTextBoxes)
            EXPECT_EQ(editor<QCheckBox>(d, box)->isChecked(),
                box == std::string("cellTextRokuyo") || box == std::string("cellTextLunar"))
                << box;
        EXPECT_TRUE(editor<QPushButton>(d, "saturdayColor")->isEnabled());
        EXPECT_EQ(editor<RadioGroup>(d, "titleText")->itemIndex(), 2);
        d.reject();
    });
}

TEST(CalendarConventionsDialog, CancelStoresNothingAndTheNextOpeningForgetsTheEdits)
{
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    EXPECT_FALSE(runAndThen(dialog, monthOf(2027, 3), [](CalendarConventionsDialog& d) {
        editEverything(d);
        // editedConventions reads the editors as they stand, so it already differs from the
        // default before Cancel, while conventions() does not.
        EXPECT_NE(d.editedConventions(), CalendarConventions {});
        clickButton(d, QDialogButtonBox::Cancel);
    }));
    // After Cancel, the stored conventions are still the defaults.
    EXPECT_EQ(dialog.conventions(), CalendarConventions {});
    runAndThen(dialog, monthOf(2027, 3), [](CalendarConventionsDialog& d) {
        // The editors are reloaded from the stored conventions, not left as they were cancelled.
        EXPECT_EQ(d.editedConventions(), CalendarConventions {});
        EXPECT_FALSE(editor<QPushButton>(d, "saturdayColor")->isEnabled());
        d.reject();
    });
}

// The Saturday button opens the dialog held by the shared ColorChooser. It starts on the stored
// Saturday colour rather than on the chooser's last colour, and only a confirmed choice changes
// either one.
TEST(CalendarConventionsDialog, TheSaturdayColourComesFromTheSharedColourDialogOpenedOnBlue)
{
    ColorChooser colors;
    colors.setColor(clRed); // what another button confirmed last
    CalendarConventionsDialog dialog(colors);
    QColor openedOn;
    // pick is scheduled before the click that opens the colour dialog. Its timer belongs to that
    // dialog and fires inside the dialog's own modal loop, so mouseClick returns only after the
    // choice is made.
    auto pick = [&](const QColor& color, bool confirm) {
        QTimer::singleShot(0, colors.dialog(), [&, color, confirm] {
            openedOn = colors.dialog()->currentColor();
            colors.dialog()->setCurrentColor(color);
            confirm ? colors.dialog()->accept() : colors.dialog()->reject();
        });
    };
    EXPECT_TRUE(runAndThen(dialog, monthOf(2027, 3), [&](CalendarConventionsDialog& d) {
        tick(d, "saturday");
        pick(QColor(0, 128, 0), false);
        QTest::mouseClick(editor<QPushButton>(d, "saturdayColor"), Qt::LeftButton);
        // The colour dialog opens on the stored blue, not on the chooser's clRed.
        EXPECT_EQ(openedOn, QColor(0, 0, 255));
        EXPECT_EQ(d.editedConventions().saturdayColor, blue);
        // A cancelled choice leaves the other buttons' colour alone.
        EXPECT_EQ(colors.color(), clRed);

        // This time the green is confirmed, so it should reach both the conventions and the
        // chooser.
        pick(QColor(0, 128, 0), true);
        QTest::mouseClick(editor<QPushButton>(d, "saturdayColor"), Qt::LeftButton);
        EXPECT_EQ(openedOn, QColor(0, 0, 255));
        clickButton(d, QDialogButtonBox::Ok);
    }));
    CalendarSettings s;
    dialog.conventions().applyTo(s);
    EXPECT_EQ(s.saturdayColor, std::optional<TColor>(rgbColor(0, 128, 0)));
    EXPECT_EQ(colors.color(), rgbColor(0, 128, 0));

    // Unticked, the colour is kept for the next tick but not drawn.
    EXPECT_TRUE(runAndThen(dialog, monthOf(2027, 3), [&](CalendarConventionsDialog& d) {
        // The box is still ticked from the last OK, so this click clears it and turns the button
        // off.
        tick(d, "saturday");
        EXPECT_FALSE(editor<QPushButton>(d, "saturdayColor")->isEnabled());
        clickButton(d, QDialogButtonBox::Ok);
    }));
    // s still holds green from the last apply, so applyTo has to reset it to nullopt rather than
    // leave it.
    dialog.conventions().applyTo(s);
    EXPECT_EQ(s.saturdayColor, std::nullopt);
    EXPECT_EQ(dialog.conventions().saturdayColor, rgbColor(0, 128, 0));
}

} // namespace
