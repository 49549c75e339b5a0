// The "詳細設定..." button and the conventions it opens: where it sits, what
// the dialog shows, and what a confirmed or cancelled dialog does to the
// next make.

#include "WindowDriver.h"

#include "picture/MakeCalendar.h"
#include "picture/emf/EmfReader.h"
#include "window/CalendarWindow.h"
#include "window/PreviewImage.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/RadioGroup.h"
#include "window/controls/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace pluvane;
using fixtures::child;
using fixtures::testServices;
using fixtures::whenModalOpens;

namespace {

// Expected both as the Saturday colour the conventions dialog opens on and as the colour of
// Saturday texts once they are confirmed.
constexpr TColor blue = 0xFF0000; // 0x00BBGGRR

// One drawn text paired with the text colour last set before it, so a test can check the colour of
// each label or day number.
struct DrawnText {
    QString text;
    std::uint32_t color;
};

// Every text of a picture in drawing order, with the text colour in force.
std::vector<DrawnText> drawnTexts(const Picture& picture)
{
    // A picture that does not parse records a non-fatal failure and yields no texts, so the
    // caller's later expectations still run and report.
    const auto document = readEmf(picture.bytes());
    EXPECT_TRUE(document.has_value());
    std::vector<DrawnText> texts;
    // Texts drawn before any colour record get 0. Each EmfSetTextColor record replaces the colour
    // for the texts after it, and every other record is passed over.
    std::uint32_t color = 0;
    for (const EmfRecord& record : document ? document->records : std::vector<EmfRecord> {})
        std::visit(Overloaded { [&](const EmfSetTextColor& c) { color = c.color; },
                       [&](const EmfExtTextOut& t) {
                           texts.push_back({ QString::fromStdU16String(t.text), color });
                       },
                       [](const auto&) {} },
            record);
    return texts;
}

// Copies the bytes into a vector so that two pictures can be compared byte for byte with
// EXPECT_EQ.
std::vector<std::uint8_t> bytesOf(const Picture& picture)
{
    return { picture.bytes().begin(), picture.bytes().end() };
}

// Sets the year and month spin boxes directly; the next make draws that month.
void showMonth(CalendarWindow& w, int year, int month)
{
    child<SpinEdit>(w, "Spinyear")->setValue(year);
    child<SpinEdit>(w, "Spinmon")->setValue(month);
}

// Clicks the make button and returns the picture the preview holds after the click.
Picture make(CalendarWindow& w)
{
    QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    return child<PreviewImage>(w, "Image1")->picture();
}

// Clicks a check box on its indicator, which sits at its left whatever its width.
void tick(QWidget* dialog, const char* name)
{
    // A fatal assertion here leaves only this helper, so the calling test goes on to its next
    // step.
    auto* box = dialog->findChild<QCheckBox*>(name);
    ASSERT_NE(box, nullptr) << name;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Finds the button named item<N> inside the named RadioGroup and clicks it near its left edge, as
// tick does. For example, firstWeekday item 1 reads back as Monday in the confirmed test.
void choose(QWidget* dialog, const char* group, int item)
{
    auto* radio = dialog->findChild<RadioGroup*>(group)->findChild<QRadioButton*>(QStringLiteral("item%1").arg(item));
    ASSERT_NE(radio, nullptr) << group;
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Closes the dialog through its button box named buttons, so Ok or Cancel goes the same way a
// user's click does.
void press(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttons")->button(which), Qt::LeftButton);
}

// Opens the conventions with the window's button and, in the dialog, ticks
// holidays and Saturday, chooses Monday, Japanese labels and the era, and
// ticks the holiday names and 六曜 beneath the numbers.
void editConventions(CalendarWindow& w, QDialogButtonBox::StandardButton closeWith)
{
    // Proves the handler ran; if the button opened no modal dialog, the handler would never fire
    // and the check after the click fails.
    bool edited = false;
    // The handler is set up before the click that opens the dialog, and edited is only read after
    // that click returns.
    whenModalOpens([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<CalendarConventionsDialog*>(dialog), nullptr);
        tick(dialog, "holidays");
        tick(dialog, "saturday");
        choose(dialog, "firstWeekday", 1);
        choose(dialog, "weekdayLabels", 1);
        choose(dialog, "titleText", 2);
        tick(dialog, "cellTextHoliday");
        tick(dialog, "cellTextRokuyo");
        // Only the closing button differs, so the same edits serve both the confirmed test and the
        // cancelled one.
        press(dialog, closeWith);
        edited = true;
    });
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);
    EXPECT_TRUE(edited);
}

} // namespace

TEST(CalendarWindow, TheConventionsButtonSitsUnderTheMonthBoxLastInTheTabOrder)
{
    CalendarWindow w(testServices());
    w.show();
    // The window must be active for key clicks to move focus between its buttons.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* button = child<QPushButton>(w, "Button8");
    EXPECT_EQ(button->text(), "詳細設定...");
    EXPECT_EQ(button->geometry(), QRect(184, 296, 129, 25));
    auto* rulingColor = child<QPushButton>(w, "Button7");
    // Focus starts on Button7; Tab must reach the conventions button and Backtab must come back,
    // which checks both links of the tab chain.
    rulingColor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rulingColor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), rulingColor);
}

TEST(CalendarWindowResolution, TheConventionsButtonFollowsTheScreensResolution)
{
    // Run at 96 and, by CTest, at 120 dots per inch, where it grows by a quarter.
    CalendarWindow w(testServices());
    // Rounded logical dpi. At 120 each value of the 96-dpi rectangle is scaled by 1.25 and rounded
    // down, so 184 becomes 230, 296 becomes 370, 129 becomes 161 and 25 becomes 31.
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    ASSERT_TRUE(dpi == 96 || dpi == 120) << dpi;
    auto* button = child<QPushButton>(w, "Button8");
    EXPECT_EQ(button->geometry(), dpi == 96 ? QRect(184, 296, 129, 25) : QRect(230, 370, 161, 31));
    // The label must fit the scaled button: its advance in the button's own font is no wider than
    // the button.
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width());
}

TEST(CalendarWindow, TheConventionsOpenOnTheDefaultsWithTheWindowsMonthAsTitleSamples)
{
    CalendarWindow w(testServices());
    w.show();
    showMonth(w, 2027, 3);
    QStringList samples;
    CalendarConventions shown;
    bool windowBlocked = false;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<CalendarConventionsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Read while the dialog is still open: it must be both modal and the active modal widget,
        // so the window beneath it takes no input.
        windowBlocked = QApplication::activeModalWidget() == dialog && dialog->isModal();
        // The four titleText choices use the window's month as samples; for 2027/3 they are the
        // month alone, year and month, the era year 令和9, and English.
        for (int i = 0; i < 4; ++i)
            samples << dialog->findChild<RadioGroup*>("titleText")
                           ->findChild<QRadioButton*>(QStringLiteral("item%1").arg(i))
                           ->text();
        shown = dialog->editedConventions();
        // Rejected, so the defaults read here never reach the window.
        dialog->reject();
    });
    QTest::mouseClick(child<QPushButton>(w, "Button8"), Qt::LeftButton);
    EXPECT_TRUE(windowBlocked);
    EXPECT_EQ(samples, QStringList({ "3", "2027年3月", "令和9年3月", "March 2027" }));
    // The dialog opens on a default-constructed CalendarConventions, which keeps blue as the
    // Saturday colour but with colouring off.
    EXPECT_EQ(shown, CalendarConventions {});
    EXPECT_EQ(shown.saturdayColor, blue);
    EXPECT_FALSE(shown.saturdayColored);
}

TEST(CalendarWindow, ConfirmedConventionsDrawFromTheNextMakeOn)
{
    CalendarWindow w(testServices());
    w.show();
    showMonth(w, 2027, 5); // Saturday the 1st; holidays Monday 3rd to Wednesday 5th
    const Picture before = make(w);
    // Label4 reads like "MAX Y=247"; mid(6) skips "MAX Y=" to leave the number.
    const QString heightBefore = fixtures::caption(w, "Label4");
    editConventions(w, QDialogButtonBox::Ok);
    // Confirming does not redraw: the preview still shares its bytes with the earlier picture
    // until the next make.
    EXPECT_TRUE(child<PreviewImage>(w, "Image1")->picture().sharesBytesWith(before));
    // The readout shows the cells grown by two lines at once.
    EXPECT_GT(fixtures::caption(w, "Label4").mid(6).toInt(), heightBefore.mid(6).toInt() + 6 * 2 * 8 - 1)
        << fixtures::caption(w, "Label4").toStdString();

    // Each dialog edit maps to one setting: saturday turns the optional colour on as blue,
    // firstWeekday item 1 is Monday, and titleText item 2 is EraMonth.
    const CalendarSettings s = w.settings();
    EXPECT_EQ(s.holidays, HolidayCalendar::Japan);
    EXPECT_EQ(s.saturdayColor, std::optional<TColor>(blue));
    EXPECT_EQ(s.firstWeekday, FirstWeekday::Monday);
    EXPECT_EQ(s.weekdayLabels, WeekdayLabels::Japanese);
    EXPECT_EQ(s.titleText, TitleText::EraMonth);
    EXPECT_EQ(s.cellText, (CellTextKinds { CellTextKind::Holiday, CellTextKind::Rokuyo }));

    const Picture after = make(w);
    // colorOf keeps the first colour seen for each text, since emplace never overwrites; order
    // keeps every text in drawing order.
    std::map<QString, std::uint32_t> colorOf;
    QStringList order;
    for (const DrawnText& t : drawnTexts(after)) {
        order << t.text;
        colorOf.emplace(t.text, t.color);
    }
    EXPECT_TRUE(order.contains("令和9年5月")) << order.join(' ').toStdString();
    const QStringList labels { "月", "火", "水", "木", "金", "土", "日" };
    // With Monday first, the seven labels are drawn in a row from 月 to 日.
    const qsizetype first = order.indexOf("月");
    ASSERT_GE(first, 0);
    EXPECT_EQ(order.mid(first, 7), labels);
    EXPECT_EQ(colorOf["日"], clRed);
    EXPECT_EQ(colorOf["土"], blue);
    // May 2027 begins on a Saturday, so 1 is blue, 2 is a red Sunday, 3 to 5 are red holidays, and
    // 6 is a weekday in neither colour.
    for (const char* holiday : { "3", "4", "5", "2" }) // and Sunday the 2nd
        EXPECT_EQ(colorOf[holiday], clRed) << holiday;
    EXPECT_EQ(colorOf["1"], blue);
    EXPECT_NE(colorOf["6"], clRed);
    EXPECT_NE(colorOf["6"], blue);
    // Beneath the numbers: a 六曜 for each day, and 5/3's name in red
    // (shortened in the default cell).
    int rokuyo = 0, named = 0;
    for (const DrawnText& t : drawnTexts(after)) {
        // A bool adds 0 or 1, so each 六曜 name drawn counts once; 31 means one for every day of
        // May.
        rokuyo += QStringList({ "大安", "赤口", "先勝", "友引", "先負", "仏滅" }).contains(t.text);
        if (t.text.startsWith(u'憲')) {
            EXPECT_EQ(t.color, clRed);
            ++named;
        }
    }
    EXPECT_EQ(rokuyo, 31);
    EXPECT_EQ(named, 1);

    // The window's picture is the one the make command draws for those settings.
    QtTextMeasurer measurer;
    // The window's picture must match, byte for byte, what makeCalendar draws from the same
    // settings with a Qt measurer on the reference screen.
    EXPECT_EQ(bytesOf(after), bytesOf(makeCalendar(s, measurer, fixtures::referenceScreen).picture));
}

TEST(CalendarWindow, CancelledConventionsChangeNothing)
{
    CalendarWindow w(testServices());
    w.show();
    showMonth(w, 2027, 5);
    const Picture before = make(w);
    // The same edits as the confirmed test, closed with Cancel instead.
    editConventions(w, QDialogButtonBox::Cancel);
    const CalendarSettings s = w.settings();
    EXPECT_EQ(s.holidays, HolidayCalendar::None);
    EXPECT_EQ(s.saturdayColor, std::nullopt);
    EXPECT_EQ(s.firstWeekday, FirstWeekday::Sunday);
    EXPECT_EQ(s.weekdayLabels, WeekdayLabels::English);
    EXPECT_EQ(s.titleText, TitleText::Month);
    EXPECT_TRUE(s.cellText.empty());
    // A new make gives exactly the bytes of the picture made before the dialog.
    EXPECT_EQ(bytesOf(make(w)), bytesOf(before));
    const QStringList texts = [&] {
        QStringList t;
        for (const DrawnText& d : drawnTexts(before))
            t << d.text;
        return t;
    }();
    // The English labels still run from SUN to SAT, starting where SUN is first drawn.
    EXPECT_EQ(texts.mid(texts.indexOf("SUN"), 7), QStringList({ "SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT" }));
}
