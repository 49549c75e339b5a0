// The page settings of the "詳細設定" dialog: the sheets offered, what the
// editors make of a page, which editors apply, and that OK, Cancel and
// "既定に戻す" treat them as they treat the conventions.

#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/ColorChooser.h"
#include "window/controls/FontChooserDialog.h"

#include "window/controls/PageSettingsBox.h"
#include "window/controls/RadioGroup.h"
#include "window/controls/SpinEdit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
        // A dialog the edits left open would wait for ever.
        if (dialog.isVisible()) {
            const QLabel* refusal = dialog.findChild<QLabel*>("pageRefusal");
            ADD_FAILURE() << "the dialog is still open: " << (refusal ? refusal->text().toStdString() : "");
            dialog.reject();
        }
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

// Types a text into a number box over what it shows, as a user does.
void type(const QWidget& dialog, const char* name, const QString& text)
{
    auto* line = editor<SpinEdit>(dialog, name)->findChild<QLineEdit*>("text");
    line->setFocus();
    line->selectAll();
    // Keys for ASCII; other characters come as an input method gives them.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(line, text);
    else
        line->insert(text);
}

// The edits of one case: a sheet, the boxes to tick, and the texts to type
// into the number boxes by their names.
struct Edits {
    Edits(QString paper, bool landscape = false, std::vector<const char*> ticks = {},
        std::vector<std::pair<const char*, QString>> typed = {})
        : paper(std::move(paper))
        , landscape(landscape)
        , ticks(std::move(ticks))
        , typed(std::move(typed))
    {
    }

    QString paper;
    bool landscape;
    std::vector<const char*> ticks;
    std::vector<std::pair<const char*, QString>> typed;
};

void edit(CalendarConventionsDialog& d, const Edits& e)
{
    choosePaper(d, e.paper);
    if (e.landscape)
        QTest::mouseClick(editor<RadioGroup>(d, "orientation")->findChild<QRadioButton*>("item1"), Qt::LeftButton);
    for (const char* name : e.ticks)
        tick(d, name);
    for (const auto& [name, text] : e.typed)
        type(d, name, text);
}

PageSettings pageOf(PaperSize paper, bool landscape, PageLayout layout, bool sixWeeks = false, bool miniMonths = false,
    int marginMm = 10)
{
    PageSettings page;
    page.margin = marginMm * 10;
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
    EXPECT_EQ(captions, QStringList({ "なし", "A3", "A4", "A5", "B4", "B5", "はがき", "Letter", "ユーザー定義" }));
    EXPECT_EQ(paper->currentText(), "なし");
    EXPECT_EQ(dialog.pageChoice(), PageChoice {});
    EXPECT_EQ(dialog.pageChoice().pageSettings(), std::nullopt);
    // The group is one of its own, for the page alone.
    auto* group = editor<QGroupBox>(dialog, "pageSettings");
    for (const char* name :
        { "paper", "pageWidth", "pageHeight", "margin", "orientation", "miniMonths", "sixWeeks", "yearPage" })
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
    std::multimap<QChar, QString> captions, ofConventions;
    auto take = [&](const QString& text, const QDialog* dialog) {
        static const QRegularExpression mnemonic(QStringLiteral("&(\\w)"));
        if (const auto match = mnemonic.match(text); match.hasMatch()) {
            captions.emplace(match.captured(1).at(0).toUpper(), text);
            if (dialog == conventions)
                ofConventions.emplace(match.captured(1).at(0).toUpper(), text);
        }
    };
    for (const QDialog* dialog : { static_cast<QDialog*>(conventions), static_cast<QDialog*>(fonts) }) {
        // Its own captions, not those of the colour dialog it holds.
        auto own = [dialog](const QWidget* w) { return w->window() == dialog; };
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (own(button))
                take(button->text(), dialog);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (own(label))
                take(label->text(), dialog);
        for (const QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (own(box))
                take(box->title(), dialog);
    }
    for (const char* caption : { "用紙(&P):", "幅(&Q):", "高さ(&I):", "余白(&G):", "縦(&V)", "横(&A)",
             "前後の月を表示(&B)", "6週表示(&6)", "年間(&E)" }) {
        const QString text = QString::fromUtf8(caption);
        const QChar key = text.at(text.indexOf('&') + 1).toUpper();
        QStringList sharing;
        for (auto [it, end] = captions.equal_range(key); it != end; ++it)
            sharing << it->second;
        EXPECT_EQ(sharing, QStringList { text }) << caption;
    }
    // Every letter of "詳細設定" once: a clash elsewhere in it is a fault too.
    ASSERT_GT(ofConventions.size(), 15U);
    for (auto it = ofConventions.begin(); it != ofConventions.end(); it = ofConventions.upper_bound(it->first))
        EXPECT_EQ(ofConventions.count(it->first), 1U)
            << QString(it->first).toStdString() << " in " << it->second.toStdString();
    // Each label's mnemonic reaches its editor.
    const std::pair<const char*, const char*> buddies[]
        = { { "用紙", "paper" }, { "幅", "pageWidth" }, { "高さ", "pageHeight" }, { "余白", "margin" } };
    for (const auto& [caption, name] : buddies) {
        const QLabel* found = nullptr;
        for (const QLabel* label : conventions->findChildren<QLabel*>())
            if (label->text().startsWith(QString::fromUtf8(caption)))
                found = label;
        ASSERT_NE(found, nullptr) << caption;
        EXPECT_EQ(found->buddy(), editor<QWidget>(*conventions, name)) << caption;
    }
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
        // The user's own sheet, as given, and the margin on any sheet.
        { { "ユーザー定義", false, {}, { { "pageWidth", "100" }, { "pageHeight", "148" }, { "margin", "5" } } },
            pageOf({ 1000, 1480 }, false, PageLayout::Month, false, false, 5) },
        { { "ユーザー定義", true, { "yearPage" }, { { "pageWidth", "1500" }, { "pageHeight", "50" } } },
            pageOf({ 15000, 500 }, true, PageLayout::Year) },
        { { "A3", false, {}, { { "margin", "0" } } },
            pageOf({ 2970, 4200 }, false, PageLayout::Month, false, false, 0) },
        // Full-width digits are read as the window's other number boxes read them.
        { { "B4", false, {}, { { "margin", "２５" } } },
            pageOf({ 2570, 3640 }, false, PageLayout::Month, false, false, 25) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits.paper.toStdString());
        ColorChooser colors;
        CalendarConventionsDialog dialog(colors);
        EXPECT_TRUE(runAndThen(dialog, [&](CalendarConventionsDialog& d) {
            edit(d, c.edits);
            clickButton(d, QDialogButtonBox::Ok);
        }));
        EXPECT_EQ(dialog.pageChoice().pageSettings(), c.page);
    }
}

// What a page cannot have is refused with its reason, in the dialog's own
// words, and the editor to mend gets the focus.
TEST(PageSettingsDialog, SizesThePageCannotHaveAreRefusedWithTheirReason)
{
    struct Case {
        PageChoice choice;
        std::optional<PageRefusal::Editor> editor;
        const char* reason;
    };
    auto choice = [](PagePaper paper, int width, int height, int margin, bool landscape = false) {
        PageChoice c;
        c.paper = paper;
        c.customWidthMm = width;
        c.customHeightMm = height;
        c.marginMm = margin;
        c.landscape = landscape;
        return c;
    };
    const Case cases[] = {
        { choice(PagePaper::Custom, 49, 100, 10), PageRefusal::Width, "用紙の幅は50～1500 mmにしてください" },
        { choice(PagePaper::Custom, 100, 1501, 10), PageRefusal::Height, "用紙の高さは50～1500 mmにしてください" },
        { choice(PagePaper::A4, 210, 297, 201), PageRefusal::Margin, "余白は0～200 mmにしてください" },
        { choice(PagePaper::A4, 210, 297, -1), PageRefusal::Margin, "余白は0～200 mmにしてください" },
        // はがき is 100 mm wide: 35 mm each side leaves 30, 36 leaves 28.
        { choice(PagePaper::Hagaki, 0, 0, 35), std::nullopt, "" },
        { choice(PagePaper::Hagaki, 0, 0, 36), PageRefusal::Margin, "余白36 mmでは描ける範囲が縦横30 mmに足りません" },
        { choice(PagePaper::Hagaki, 0, 0, 36, true), PageRefusal::Margin,
            "余白36 mmでは描ける範囲が縦横30 mmに足りません" },
        { choice(PagePaper::Custom, 1500, 50, 11), PageRefusal::Margin,
            "余白11 mmでは描ける範囲が縦横30 mmに足りません" },
        // Without paper, or on a named sheet, the user's sheet is not used.
        { choice(PagePaper::None, 0, 0, 500), std::nullopt, "" },
        { choice(PagePaper::A4, 0, 0, 10), std::nullopt, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::optional<PageRefusal> refusal = c.choice.refusal();
        ASSERT_EQ(refusal.has_value(), c.editor.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->editor, *c.editor);
            EXPECT_EQ(refusal->reason.toStdString(), c.reason);
        }
    }

    // In the dialog: OK keeps it open with the reason shown, and the page
    // held stays as it was.
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    EXPECT_TRUE(runAndThen(dialog, [](CalendarConventionsDialog& d) {
        edit(d, { "はがき", false, {}, { { "margin", "36" } } });
        clickButton(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d.isVisible());
        auto* refusal = editor<QLabel>(d, "pageRefusal");
        EXPECT_TRUE(refusal->isVisible());
        EXPECT_EQ(refusal->text().toStdString(), "余白36 mmでは描ける範囲が縦横30 mmに足りません");
        EXPECT_TRUE(editor<SpinEdit>(d, "margin")->isAncestorOf(d.focusWidget()));
        // A side typed past its bounds and confirmed before the box is left
        // (leaving it brings the text to the nearer bound).
        type(d, "margin", "10");
        choosePaper(d, QStringLiteral("ユーザー定義"));
        type(d, "pageHeight", "1600");
        clickButton(d, QDialogButtonBox::Ok);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(refusal->text().toStdString(), "用紙の高さは50～1500 mmにしてください");
        EXPECT_TRUE(editor<SpinEdit>(d, "pageHeight")->isAncestorOf(d.focusWidget()));
        // Mended, OK closes the dialog and the reason goes.
        choosePaper(d, QStringLiteral("はがき"));
        type(d, "margin", "35");
        clickButton(d, QDialogButtonBox::Ok);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(refusal->isVisible());
    }));
    EXPECT_EQ(dialog.pageChoice().paper, PagePaper::Hagaki);
    EXPECT_EQ(dialog.pageChoice().marginMm, 35);
}

TEST(PageSettingsDialog, OnlyTheEditorsThatApplyAreOn)
{
    struct Case {
        Edits edits;
        bool orientationAndYear;
        bool monthOnly; // 前後の月を表示 and 6週表示
        bool size;      // 幅 and 高さ
    };
    const Case cases[] = {
        { { "なし" }, false, false, false },
        { { "A4" }, true, true, false },
        { { "A4", false, { "yearPage" } }, true, false, false },
        { { "ユーザー定義" }, true, true, true },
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
            EXPECT_EQ(editor<QWidget>(d, "margin")->isEnabled(), c.orientationAndYear);
            EXPECT_EQ(editor<QWidget>(d, "pageWidth")->isEnabled(), c.size);
            EXPECT_EQ(editor<QWidget>(d, "pageHeight")->isEnabled(), c.size);
            d.reject();
        });
    }
}

TEST(PageSettingsDialog, CancelKeepsThePageAndDefaultsTakeItAway)
{
    ColorChooser colors;
    CalendarConventionsDialog dialog(colors);
    EXPECT_TRUE(runAndThen(dialog, [](CalendarConventionsDialog& d) {
        edit(d,
            { "ユーザー定義", true, { "sixWeeks" },
                { { "pageWidth", "182" }, { "pageHeight", "128" }, { "margin", "8" } } });
        clickButton(d, QDialogButtonBox::Ok);
    }));
    const PageChoice confirmed = dialog.pageChoice();
    EXPECT_EQ(confirmed.paper, PagePaper::Custom);
    EXPECT_EQ(confirmed.customWidthMm, 182);
    EXPECT_EQ(confirmed.customHeightMm, 128);
    EXPECT_EQ(confirmed.marginMm, 8);

    // Cancelled edits are forgotten, and the next opening shows the page kept.
    EXPECT_FALSE(runAndThen(dialog, [](CalendarConventionsDialog& d) {
        edit(d, { "A3", true, { "yearPage" }, { { "margin", "20" } } });
        clickButton(d, QDialogButtonBox::Cancel);
    }));
    EXPECT_EQ(dialog.pageChoice(), confirmed);
    runAndThen(dialog, [](CalendarConventionsDialog& d) {
        EXPECT_EQ(editor<QComboBox>(d, "paper")->currentText(), "ユーザー定義");
        EXPECT_EQ(editor<SpinEdit>(d, "pageWidth")->value(), 182);
        EXPECT_EQ(editor<SpinEdit>(d, "pageHeight")->value(), 128);
        EXPECT_EQ(editor<SpinEdit>(d, "margin")->value(), 8);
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
        EXPECT_EQ(editor<SpinEdit>(d, "margin")->value(), 10);
        EXPECT_EQ(editor<SpinEdit>(d, "pageWidth")->value(), 210);
        EXPECT_EQ(editor<SpinEdit>(d, "pageHeight")->value(), 297);
        clickButton(d, QDialogButtonBox::Ok);
    }));
    EXPECT_TRUE(defaultsSaid);
    EXPECT_EQ(dialog.pageChoice(), PageChoice {});
}

} // namespace
