// The page settings of the "詳細設定" dialog: the sheets offered, what the
// editors make of a page, which editors apply, and that OK, Cancel and
// "既定に戻す" treat them as they treat the conventions.

#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/ColorChooser.h"
#include "window/controls/FontChooserDialog.h"

#include "window/controls/PageSettingsBox.h"
#include "window/controls/RadioGroup.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace pluvane;

namespace {

template <class T> T* editor(const QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool runAndThen(CalendarConventionsDialog& dialog, const std::function<void(CalendarConventionsDialog&)>& act)
{
    bool acted = false;
    QTimer::singleShot(0, &dialog, [&] {
        act(dialog);
        acted = true;
    });
    CalendarSettings current;
    current.year = 2027;
    current.month = 3;
    current.titlemonth = 3;
    const bool confirmed = dialog.run(current);
    EXPECT_TRUE(acted);
    return confirmed;
}

void clickButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(editor<QDialogButtonBox>(dialog, "buttons")->button(which), Qt::LeftButton);
}

// Clicks a check box on its indicator, which sits at its left whatever its width.
void tick(const QWidget& dialog, const char* name)
{
    auto* box = editor<QCheckBox>(dialog, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Chooses a sheet by its caption, as the list shows it.
void choosePaper(const QWidget& dialog, const QString& caption)
{
    auto* paper = editor<QComboBox>(dialog, "paper");
    const int index = paper->findText(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    paper->setCurrentIndex(index);
}

// The edits of one case: a sheet and the boxes to tick.
struct Edits {
    Edits(QString paper, bool landscape = false, std::vector<const char*> ticks = {})
        : paper(std::move(paper))
        , landscape(landscape)
        , ticks(std::move(ticks))
    {
    }

    QString paper;
    bool landscape;
    std::vector<const char*> ticks;
};

void edit(CalendarConventionsDialog& d, const Edits& e)
{
    choosePaper(d, e.paper);
    if (e.landscape)
        QTest::mouseClick(editor<RadioGroup>(d, "orientation")->findChild<QRadioButton*>("item1"), Qt::LeftButton);
    for (const char* name : e.ticks)
        tick(d, name);
}

PageSettings pageOf(PaperSize paper, bool landscape, PageLayout layout, bool sixWeeks = false, bool miniMonths = false)
{
    PageSettings page;
    page.paper = paper;
    page.landscape = landscape;
    page.layout = layout;
    page.sixWeeks = sixWeeks;
    page.miniMonths = miniMonths;
    return page;
}

TEST(PageSettingsDialog, OffersTheSheetsAndStartsWithoutAPage)
{
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    auto* paper = editor<QComboBox>(dialog, "paper");
    QStringList captions;
    for (int i = 0; i < paper->count(); ++i)
        captions << paper->itemText(i);
    EXPECT_EQ(captions, QStringList({ "なし", "A3", "A4", "A5", "B4", "B5", "はがき", "Letter" }));
    EXPECT_EQ(paper->currentText(), "なし");
    EXPECT_EQ(dialog.pageChoice(), PageChoice {});
    EXPECT_EQ(dialog.pageChoice().pageSettings(), std::nullopt);
    // The group is one of its own, for the page alone.
    auto* group = editor<QGroupBox>(dialog, "pageSettings");
    for (const char* name : { "paper", "orientation", "miniMonths", "sixWeeks", "yearPage" })
        EXPECT_TRUE(group->isAncestorOf(editor<QWidget>(dialog, name))) << name;
}

// Qt finds a letter's shortcut in the window's other dialogs too, hidden or
// not, and a letter two captions share reaches neither: the page's letters
// are used nowhere else in this dialog or the font dialog.
TEST(PageSettingsDialog, EachPageCaptionHasAMnemonicOfItsOwn)
{
    ColorChooser colors;
    QWidget window;
    auto* conventions = new CalendarConventionsDialog(colors, &window);
    auto* fonts = new FontChooserDialog(&window);
    std::multimap<QChar, QString> captions;
    auto take = [&](const QString& text) {
        static const QRegularExpression mnemonic(QStringLiteral("&(\\w)"));
        if (const auto match = mnemonic.match(text); match.hasMatch())
            captions.emplace(match.captured(1).at(0).toUpper(), text);
    };
    for (const QDialog* dialog : { static_cast<QDialog*>(conventions), static_cast<QDialog*>(fonts) }) {
        // Its own captions, not those of the colour dialog it holds.
        auto own = [dialog](const QWidget* w) { return w->window() == dialog; };
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (own(button))
                take(button->text());
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (own(label))
                take(label->text());
        for (const QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (own(box))
                take(box->title());
    }
    for (const char* caption : { "用紙(&P):", "縦(&V)", "横(&A)", "前後の月を表示(&B)", "6週表示(&6)", "年間(&E)" }) {
        const QString text = QString::fromUtf8(caption);
        const QChar key = text.at(text.indexOf('&') + 1).toUpper();
        QStringList sharing;
        for (auto [it, end] = captions.equal_range(key); it != end; ++it)
            sharing << it->second;
        EXPECT_EQ(sharing, QStringList { text }) << caption;
    }
    // The label's mnemonic reaches the list of sheets.
    const QLabel* paperLabel = nullptr;
    for (const QLabel* label : conventions->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("用紙")))
            paperLabel = label;
    ASSERT_NE(paperLabel, nullptr);
    EXPECT_EQ(paperLabel->buddy(), editor<QComboBox>(*conventions, "paper"));
}

TEST(PageSettingsDialog, OkMakesThePageOfTheEdits)
{
    struct Case {
        Edits edits;
        std::optional<PageSettings> page;
    };
    const Case cases[] = {
        // Without paper there is no page, whatever else is ticked.
        { { "なし", true, { "yearPage" } }, std::nullopt },
        { { "A4" }, pageOf({ 2100, 2970 }, false, PageLayout::Month) },
        { { "A3", true }, pageOf({ 2970, 4200 }, true, PageLayout::Month) },
        { { "B5", true, { "sixWeeks", "miniMonths" } }, pageOf({ 1820, 2570 }, true, PageLayout::Month, true, true) },
        { { "B4" }, pageOf({ 2570, 3640 }, false, PageLayout::Month) },
        { { "A5", false, { "miniMonths" } }, pageOf({ 1480, 2100 }, false, PageLayout::Month, false, true) },
        { { "はがき", false, { "yearPage" } }, pageOf({ 1000, 1480 }, false, PageLayout::Year) },
        { { "Letter", true, { "yearPage" } }, pageOf({ 2159, 2794 }, true, PageLayout::Year) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits.paper.toStdString());
        ColorChooser colors;
        CalendarConventionsDialog dialog(colors);
        EXPECT_TRUE(runAndThen(dialog, [&](CalendarConventionsDialog& d) {
            edit(d, c.edits);
            clickButton(d, QDialogButtonBox::Ok);
        }));
        const std::optional<PageSettings> page = dialog.pageChoice().pageSettings();
        EXPECT_EQ(page, c.page);
        if (page) {
            EXPECT_EQ(page->margin, 100); // 10 mm, as the renderer's default
        }
    }
}

TEST(PageSettingsDialog, OnlyTheEditorsThatApplyAreOn)
{
    struct Case {
        Edits edits;
        bool orientationAndYear;
        bool monthOnly; // 前後の月を表示 and 6週表示
    };
    const Case cases[] = {
        { { "なし" }, false, false },
        { { "A4" }, true, true },
        { { "A4", false, { "yearPage" } }, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits.paper.toStdString());
        ColorChooser colors;
        CalendarConventionsDialog dialog(colors);
        runAndThen(dialog, [&](CalendarConventionsDialog& d) {
            edit(d, c.edits);
            EXPECT_EQ(editor<QWidget>(d, "orientation")->isEnabled(), c.orientationAndYear);
            EXPECT_EQ(editor<QWidget>(d, "yearPage")->isEnabled(), c.orientationAndYear);
            EXPECT_EQ(editor<QWidget>(d, "miniMonths")->isEnabled(), c.monthOnly);
            EXPECT_EQ(editor<QWidget>(d, "sixWeeks")->isEnabled(), c.monthOnly);
            d.reject();
        });
    }
}

TEST(PageSettingsDialog, CancelKeepsThePageAndDefaultsTakeItAway)
{
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    EXPECT_TRUE(runAndThen(dialog, [](CalendarConventionsDialog& d) {
        edit(d, { "B5", true, { "sixWeeks" } });
        clickButton(d, QDialogButtonBox::Ok);
    }));
    const PageChoice confirmed = dialog.pageChoice();
    EXPECT_EQ(confirmed.paper, PagePaper::B5);

    // Cancelled edits are forgotten, and the next opening shows the page kept.
    EXPECT_FALSE(runAndThen(dialog, [](CalendarConventionsDialog& d) {
        edit(d, { "A3", true, { "yearPage" } });
        clickButton(d, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(dialog.pageChoice(), confirmed);
    runAndThen(dialog, [](CalendarConventionsDialog& d) {
        EXPECT_EQ(editor<QComboBox>(d, "paper")->currentText(), "B5");
        EXPECT_EQ(editor<RadioGroup>(d, "orientation")->itemIndex(), 1);
        EXPECT_TRUE(editor<QCheckBox>(d, "sixWeeks")->isChecked());
        EXPECT_FALSE(editor<QCheckBox>(d, "yearPage")->isChecked());
        d.reject();
    });

    bool defaultsSaid = false;
    QObject::connect(&dialog, &CalendarConventionsDialog::defaultsRestored, [&] { defaultsSaid = true; });
    EXPECT_TRUE(runAndThen(dialog, [](CalendarConventionsDialog& d) {
        QTest::mouseClick(editor<QPushButton>(d, "restoreDefaults"), Qt::LeftButton);
        EXPECT_EQ(editor<QComboBox>(d, "paper")->currentText(), "なし");
        EXPECT_FALSE(editor<QWidget>(d, "orientation")->isEnabled());
        clickButton(d, QDialogButtonBox::Ok);
    }));
    EXPECT_TRUE(defaultsSaid);
    EXPECT_EQ(dialog.pageChoice(), PageChoice {});
}

} // namespace
