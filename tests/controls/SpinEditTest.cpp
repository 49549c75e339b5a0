/*
 * Exercises SpinEdit, a line edit with up and down buttons, through real key, mouse, wheel and
 * focus events in a shown, active window. A fixture records the value and text of each changed
 * signal, so tests can check which edits count as changes. The tests pin down how typed text is
 * read, including signs, leading zeros, full-width digits and surrounding spaces, and that the
 * value stays unclamped until focus leaves. They also cover the rewrite to the nearer bound on
 * leaving, key refusal through keyRefused, stepping by button, arrow key and wheel with
 * press-and-repeat timing, the length limit, and setValue clamping.
 */
#include "window/controls/SpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using pluvane::SpinEdit;

namespace {

// A shown, active window holding the box and one more control to move the
// focus to, as the main window does.
class SpinEditWindow {
public:
    // Key clicks and focus-out behave as they do for a user only in an active window, so the
    // window is shown and activated before the box takes the focus. leave() relies on the second
    // line edit to take the focus away.
    SpinEditWindow(int minimum, int maximum, int maxLength)
        : spin(new SpinEdit(minimum, maximum, maxLength, &window))
        , other(new QLineEdit(&window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        text = spin->findChild<QLineEdit*>(QStringLiteral("text"));
        up = spin->findChild<QToolButton*>(QStringLiteral("up"));
        down = spin->findChild<QToolButton*>(QStringLiteral("down"));
        // Each changed signal records the value and the text together; tests clear both after
        // setup so that only the action under test is counted.
        QObject::connect(spin, &SpinEdit::changed, spin, [this] {
            values.push_back(spin->value());
            texts.push_back(spin->text());
        });
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus(Qt::TabFocusReason);
    }

    // Replaces the whole text by typing over it, then forgets the changes
    // that made it.
    void typeOver(const QString& typed)
    {
        // Ctrl+A selects the whole text so the typed keys replace it; an empty string is entered
        // as Backspace over the selection.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty())
            QTest::keyClick(text, Qt::Key_Backspace);
        else
            QTest::keyClicks(text, typed);
        values.clear();
        texts.clear();
    }

    void leave() { other->setFocus(Qt::TabFocusReason); }

    QWidget window;
    SpinEdit* spin;
    QLineEdit* other;
    QLineEdit* text = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    std::vector<int> values;
    QStringList texts;
};

// Every keystroke is a change, so the partial numbers 2, 20 and 201 are reported even though all
// lie below 1900; the value is not clamped while typing.
TEST(SpinEdit, TypingOverTheSelectedYearReportsEveryPrefix)
{
    SpinEditWindow w(1900, 2500, 4);
    w.spin->setValue(1998);
    w.values.clear();

    QTest::keyClick(w.text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.text, QStringLiteral("2015"));

    EXPECT_EQ(w.values, (std::vector<int> { 2, 20, 201, 2015 }));
    EXPECT_EQ(w.spin->text(), QStringLiteral("2015"));
}

// Text set directly bypasses the key filter. value() accepts white space around the number,
// including the ideographic space, one sign, leading zeros and full-width digits. An empty text, a
// bare sign or anything else falls back to the last value held, and numbers out of range come back
// unclamped, so 13 reads as 13.
TEST(SpinEdit, ValueReadsTheTypedIntegerUnclampedOrTheLastValueInRange)
{
    struct Row {
        int minimum, maximum;
        const char* text;
        int value;
    };
    // Each box held 7 (or 2000) before the text was pasted.
    const Row rows[] = {
        { 1900, 2500, "3000", 3000 },
        { 1900, 2500, "2", 2 },
        { 1, 12, "13", 13 },
        { 1, 12, "-5", -5 },
        { 1, 12, "+7", 7 },
        { 1, 12, "007", 7 },
        { 1, 12, "\uFF15", 5 }, // a full-width 5
        { 1, 12, "7 ", 7 },
        { 1, 12, "\u3000\uFF11\uFF12", 12 }, // an ideographic space, then 12 in full width
        { 1, 12, " 9\t", 9 },
        { 1, 12, "", 7 },
        { 1, 12, "-", 7 },
        { 1, 12, "+", 7 },
        { 1, 12, "1.5", 7 },
        { 1, 12, "ab", 7 },
        { 1900, 2500, "\u4EE4\u548C9", 2000 }, // the era year "令和9"
        { 1900, 2500, "1 2", 2000 },
        { 1900, 2500, "+-1", 2000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SpinEdit spin(row.minimum, row.maximum, 4);
        // Month boxes start on 7 and year boxes on 2000, the values the unparsable rows fall back
        // on.
        spin.setValue(row.minimum == 1 ? 7 : 2000);
        // Sets the text as a paste would, without the key filter.
        spin.findChild<QLineEdit*>(QStringLiteral("text"))->setText(QString::fromUtf8(row.text));
        EXPECT_EQ(spin.value(), row.value);
    }
}

// On focus out, the text is rewritten to the clamped value, or to the last value when it does not
// parse, and only the unparsable cases raise keyRefused, once each. For example, 1850 in 1900–2500
// becomes 1900, while 1.5 in 1–12 goes back to 7 with one refusal.
TEST(SpinEdit, LeavingShowsTheValueThatIsDrawn)
{
    struct Row {
        int minimum, maximum;
        const char* typed;
        const char* afterLeaving;
        int beeps;
    };
    // Each box held 7 (or 2000) before the text was pasted.
    const Row rows[] = {
        { 1900, 2500, "1850", "1900", 0 },
        { 1900, 2500, "3000", "2500", 0 },
        { 1900, 2500, "-1", "1900", 0 },
        { 1, 12, "13", "12", 0 },
        { 1, 12, "0", "1", 0 },
        { 1, 12, "+7", "7", 0 },
        { 1, 12, "07", "7", 0 },
        { 1, 12, "\uFF15", "5", 0 },
        { 1, 12, "7 ", "7", 0 },
        { 1, 12, "", "7", 1 },
        { 1, 12, "-", "7", 1 },
        { 1, 12, "1.5", "7", 1 },
        { 1900, 2500, "\u4EE4\u548C9", "2000", 1 },
        { 1, 12, "8", "8", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        SpinEditWindow w(row.minimum, row.maximum, 4);
        w.spin->setValue(row.minimum == 1 ? 7 : 2000);
        // Pasted, as the key filter refuses most of these characters.
        w.text->setText(QString::fromUtf8(row.typed));
        // The changes made by the paste are forgotten, so only the rewrite on leaving is seen.
        w.values.clear();
        w.texts.clear();
        QSignalSpy refused(w.spin, &SpinEdit::keyRefused);

        w.leave();

        const QString expected = QString::fromUtf8(row.afterLeaving);
        EXPECT_EQ(w.spin->text(), expected);
        EXPECT_EQ(w.spin->value(), expected.toInt());
        EXPECT_EQ(refused.count(), row.beeps);
        // Only a rewrite is a change of the text.
        const QStringList expectedChanges
            = expected == QString::fromUtf8(row.typed) ? QStringList {} : QStringList { expected };
        EXPECT_EQ(w.texts, expectedChanges);
    }
}

// settle applies the leaving rules while the focus stays. The emptied text goes back to 9, the
// last value it parsed, not to the 5 from setValue, and raises one refusal.
TEST(SpinEdit, SettlePutsBackTheLastValueWithoutLeaving)
{
    SpinEditWindow w(1, 12, 2);
    w.spin->setValue(5);
    w.typeOver(QStringLiteral("9"));
    w.typeOver(QString());
    QSignalSpy refused(w.spin, &SpinEdit::keyRefused);
    w.spin->settle();
    EXPECT_EQ(w.spin->text(), QStringLiteral("9"));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(w.text->hasFocus());
}

// The value reads 1850 unclamped until focus leaves; then the rewrite emits a single change
// carrying 1900.
TEST(SpinEdit, LeavingWith1850RewritesTheYearTo1900AndReportsIt)
{
    SpinEditWindow w(1900, 2500, 4);
    w.typeOver(QStringLiteral("1850"));
    EXPECT_EQ(w.spin->value(), 1850);

    w.leave();

    EXPECT_EQ(w.values, std::vector<int> { 1900 });
}

// The emptied box still holds 7, so stepping up gives 8 rather than starting from the minimum.
TEST(SpinEdit, AnEmptiedMonthStepsUpFromItsLastValue)
{
    SpinEditWindow w(1, 12, 2);
    w.spin->setValue(7);
    w.typeOver(QString());
    EXPECT_EQ(w.spin->value(), 7);

    QTest::mouseClick(w.up, Qt::LeftButton);
    EXPECT_EQ(w.spin->text(), QStringLiteral("8"));
    EXPECT_EQ(w.values, std::vector<int> { 8 });
}

// Wheel deltas accumulate in units of 120 per step: 120 steps up once, -240 steps down twice, and
// two deltas of 60 add up to one step on the second.
TEST(SpinEdit, TheWheelStepsOneANotch)
{
    SpinEditWindow w(1, 12, 2);
    w.spin->setValue(5);
    const QPoint at = w.text->rect().center();
    auto wheel = [&](int delta) {
        QWheelEvent event(at, w.text->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.text, &event);
    };
    wheel(120);
    EXPECT_EQ(w.spin->value(), 6);
    wheel(-240);
    EXPECT_EQ(w.spin->value(), 4);
    wheel(60); // half a notch of a touchpad does nothing yet
    EXPECT_EQ(w.spin->value(), 4);
    wheel(60);
    EXPECT_EQ(w.spin->value(), 5);
}

// A step starts from the parsed text, or from the last value when the text does not parse, and
// stops at the bounds. An empty or "-" month steps from its last value of 1, so up gives 2 and
// down stays at 1. A change is reported only when the text differs afterwards.
TEST(SpinEdit, StepsByOneStopAtTheBoundsAndReportOnlyRealChanges)
{
    struct Row {
        int minimum, maximum;
        const char* start;
        int direction;
        const char* after;
    };
    const Row rows[] = {
        { 1900, 2500, "2499", +1, "2500" },
        { 1900, 2500, "2500", +1, "2500" },
        { 1900, 2500, "1900", -1, "1900" },
        { 1900, 2500, "1901", -1, "1900" },
        { 1, 12, "", +1, "2" },
        { 1, 12, "", -1, "1" },
        { 1, 12, "-", +1, "2" },
        { 1, 12, "13", -1, "12" },
        { 1, 12, "12", +1, "12" },
        { 1, 12, "1", -1, "1" },
        { 1, 12, "0", +1, "1" },
    };
    enum class Input { Button, ArrowKey };
    // Each row runs twice, once by the on-screen button and once by the arrow key, and the two
    // must step alike.
    for (const Input input : { Input::Button, Input::ArrowKey }) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.start) + (row.direction > 0 ? " up" : " down")
                + (input == Input::Button ? " by button" : " by key"));
            SpinEditWindow w(row.minimum, row.maximum, 4);
            w.typeOver(QString::fromLatin1(row.start));

            if (input == Input::Button)
                QTest::mouseClick(row.direction > 0 ? w.up : w.down, Qt::LeftButton);
            else
                QTest::keyClick(w.text, row.direction > 0 ? Qt::Key_Up : Qt::Key_Down);

            const QString after = QString::fromLatin1(row.after);
            EXPECT_EQ(w.spin->text(), after);
            EXPECT_EQ(w.texts, after == QLatin1String(row.start) ? QStringList {} : QStringList { after });
        }
    }
}

TEST(SpinEdit, HoldingTheUpButtonAt2499StopsAt2500WithOneChange)
{
    SpinEditWindow w(1900, 2500, 4);
    w.spin->setValue(2499);
    w.values.clear();

    // Each click stands for one repeat of a held button.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.up, Qt::LeftButton);

    EXPECT_EQ(w.spin->text(), QStringLiteral("2500"));
    // At 2500 the remaining clicks hit the bound and emit nothing, so only one change is reported.
    EXPECT_EQ(w.values, std::vector<int> { 2500 });
}

// The press itself steps the value. A hold shorter than the first repeat delay adds nothing, and
// neither does the release, so the two presses report exactly 2 and then 1.
TEST(SpinEdit, APressStepsAtOnceAndAShortHoldGivesNoMoreOnRelease)
{
    SpinEditWindow w(1, 12, 2);
    w.spin->setValue(1);
    w.values.clear();
    for (const auto& [button, expected] : { std::pair { w.up, 2 }, std::pair { w.down, 1 } }) {
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_EQ(w.spin->value(), expected) << "no step on the press";
        // 150 ms is well inside the 400 ms before the first repeat, which a
        // busy machine can only delay.
        QTest::qWait(150);
        EXPECT_EQ(w.spin->value(), expected);
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_EQ(w.spin->value(), expected) << "the release stepped";
    }
    EXPECT_EQ(w.values, (std::vector<int> { 2, 1 }));
}

TEST(SpinEdit, AHeldButtonRepeatsAfter400MsThenEvery100Ms)
{
    SpinEditWindow w(1900, 2500, 4);
    w.spin->setValue(1900);
    QElapsedTimer clock;
    std::vector<qint64> stepTimes;
    // Each change records its time since the press, so the gaps between steps can be measured.
    QObject::connect(w.spin, &SpinEdit::changed, w.spin, [&] { stepTimes.push_back(clock.elapsed()); });

    clock.start();
    QTest::mousePress(w.up, Qt::LeftButton);
    // The wait is generous so a busy machine does not matter.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stepTimes.size() >= 4; }, 10000));
    QTest::mouseRelease(w.up, Qt::LeftButton);
    const int released = w.spin->value();
    // 300 ms spans three repeat periods with no further step allowed after the release.
    QTest::qWait(300);
    EXPECT_EQ(w.spin->value(), released);

    ASSERT_GE(stepTimes.size(), 4u);
    EXPECT_LT(stepTimes[0], 50) << "the press did not step at once";
    // The first repeat comes 400 ms after the press, the next ones 100 ms
    // apart; Qt's coarse timers may fire up to 5 % early, never more.
    EXPECT_GE(stepTimes[1] - stepTimes[0], 375);
    for (std::size_t i = 2; i < stepTimes.size(); ++i) {
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 90) << i;
        EXPECT_LT(stepTimes[i] - stepTimes[i - 1], 375) << i << ": repeats come every 100 ms, not every 400";
    }
}

// Return, Enter, letters, space and * are refused. Each row sends its key by code and then as a
// character, hence two refusals, while the text stays 200 with no change reported.
TEST(SpinEdit, RefusesEnterAndOtherCharactersWithABeepKeepingTheText)
{
    struct Row {
        Qt::Key key;
        char text;
    };
    const Row rows[] = { { Qt::Key_Return, '\r' }, { Qt::Key_Enter, '\r' }, { Qt::Key_A, 'a' }, { Qt::Key_Space, ' ' },
        { Qt::Key_Asterisk, '*' }, { Qt::Key_E, 'e' } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SpinEditWindow w(1900, 2500, 4);
        w.spin->setValue(2001);
        // End and Backspace turn 2001 into 200, so the refused keys would land at the end of the
        // text.
        QTest::keyClick(w.text, Qt::Key_End);
        QTest::keyClick(w.text, Qt::Key_Backspace);
        w.texts.clear();
        QSignalSpy refused(w.spin, &SpinEdit::keyRefused);

        QTest::keyClick(w.text, row.key, Qt::NoModifier);
        QTest::keyClick(w.text, row.text);

        EXPECT_EQ(w.spin->text(), QStringLiteral("200"));
        EXPECT_EQ(refused.count(), 2);
        EXPECT_TRUE(w.texts.isEmpty());
    }
}

TEST(SpinEdit, AcceptsDigitsSignsTheLocaleDecimalSeparatorAndEditingKeys)
{
    SpinEditWindow w(1, 12, 4);
    w.spin->setLocale(QLocale(QLocale::German, QLocale::Germany));
    w.typeOver(QString());
    QSignalSpy refused(w.spin, &SpinEdit::keyRefused);

    // Backspace then drops the 5, Home and Delete remove the +, and - is typed at the start,
    // giving -1,.
    QTest::keyClicks(w.text, QStringLiteral("+1,5"));
    EXPECT_EQ(w.spin->text(), QStringLiteral("+1,5"));
    QTest::keyClick(w.text, Qt::Key_Backspace);
    QTest::keyClick(w.text, Qt::Key_Home);
    QTest::keyClick(w.text, Qt::Key_Delete);
    QTest::keyClick(w.text, '-');
    EXPECT_EQ(w.spin->text(), QStringLiteral("-1,"));
    EXPECT_EQ(refused.count(), 0);

    // The separator of another locale is a letter like any other.
    QTest::keyClick(w.text, '.');
    EXPECT_EQ(w.spin->text(), QStringLiteral("-1,"));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(w.spin->value(), 1);
}

// The maximum length limits both typing and pasting. The third digit typed into a month is
// dropped, and a five-digit paste into a year keeps 9876 as a single change, unclamped while the
// focus stays.
TEST(SpinEdit, TypingAndPastingStopAtTheMaximumLength)
{
    SpinEditWindow month(1, 12, 2);
    month.typeOver(QStringLiteral("123"));
    EXPECT_EQ(month.spin->text(), QStringLiteral("12"));

    SpinEditWindow year(1900, 2500, 4);
    year.spin->setValue(2000);
    year.values.clear();
    QApplication::clipboard()->setText(QStringLiteral("98765"));
    QTest::keyClick(year.text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(year.text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(year.spin->text(), QStringLiteral("9876"));
    EXPECT_EQ(year.values, std::vector<int> { 9876 });
}

// A box that has never been shown still emits changed for setValue. 3000 clamps to 2500, setting
// 2500 again emits nothing, and 12 clamps to 1900.
TEST(SpinEdit, SetValueClampsAndReportsChangesBeforeTheBoxIsShown)
{
    SpinEdit spin(1900, 2500, 4);
    QStringList texts;
    QObject::connect(&spin, &SpinEdit::changed, &spin, [&] { texts.push_back(spin.text()); });
    ASSERT_FALSE(spin.isVisible());

    spin.setValue(2024);
    spin.setValue(3000);
    spin.setValue(2500);
    spin.setValue(12);

    EXPECT_EQ(texts, (QStringList { QStringLiteral("2024"), QStringLiteral("2500"), QStringLiteral("1900") }));
    EXPECT_EQ(spin.value(), 1900);
}

} // namespace
