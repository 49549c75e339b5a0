/*
 * Maps paper names to words and sizes, checks a page choice, and edits it in a group box.
 * paperItems ties each PagePaper to its word and combo caption, and its order is the combo box's
 * order, so a list index and a table index are the same. PageChoice turns millimetres into page
 * units for the renderer's settings and names the first value out of range. The box holds the
 * confirmed choice in m_chosen: loadEditors shows it, editedChoice reads the editors, and confirm
 * stores the reading only when refusal finds nothing, otherwise showing the reason and focusing
 * the editor at fault.
 */
#include "PageSettingsBox.h"

#include "RadioGroup.h"
#include "SpinEdit.h"
#include "layout/page/PaperSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace pluvane {

namespace {

struct PaperItem {
    PagePaper paper;
    const char* word; // the renderer's --page name and the settings file's word
    const char* caption;
};

// In the order of the list, which is the order of PagePaper.
constexpr PaperItem paperItems[] = {
    { PagePaper::None, "none", "なし" },
    { PagePaper::A3, "a3", "A3" },
    { PagePaper::A4, "a4", "A4" },
    { PagePaper::A5, "a5", "A5" },
    { PagePaper::B4, "b4", "B4" },
    { PagePaper::B5, "b5", "B5" },
    { PagePaper::Hagaki, "hagaki", "はがき" },
    { PagePaper::Letter, "letter", "Letter" },
    { PagePaper::Custom, "custom", "ユーザー定義" },
};

// A paper missing from the table maps to 0, the None row.
int paperIndex(PagePaper paper)
{
    for (std::size_t i = 0; i < std::size(paperItems); ++i)
        if (paperItems[i].paper == paper)
            return static_cast<int>(i);
    return 0;
}

} // namespace

// So a paper missing from the table gives the word "none".
const char* paperWord(PagePaper paper)
{
    return paperItems[paperIndex(paper)].word;
}

// The word's characters are compared exactly, case included: "A4" finds nothing, and an unknown
// word gives no paper.
std::optional<PagePaper> paperOfWord(std::string_view word)
{
    for (const PaperItem& item : paperItems)
        if (item.word == word)
            return item.paper;
    return std::nullopt;
}

std::optional<PageSettings> PageChoice::pageSettings() const
{
    // Named papers take their size from namedPaperSize by word; Custom then replaces it with its
    // own sides, each mm count times pageUnitsPerMm.
    std::optional<PaperSize> size = namedPaperSize(paperWord(paper));
    if (paper == PagePaper::Custom)
        size = PaperSize { customWidthMm * pageUnitsPerMm, customHeightMm * pageUnitsPerMm };
    // When namedPaperSize gives no size and the paper is not Custom, there are no page settings.
    if (!size)
        return std::nullopt;
    PageSettings page;
    page.paper = *size;
    page.landscape = landscape;
    page.margin = marginMm * pageUnitsPerMm;
    // The year flag picks PageLayout::Year, otherwise the month layout.
    page.layout = year ? PageLayout::Year : PageLayout::Month;
    page.sixWeeks = sixWeeks;
    page.miniMonths = miniMonths;
    return page;
}

std::optional<PageRefusal> PageChoice::refusal() const
{
    // Without a paper there is nothing to check, so None is never refused.
    if (paper == PagePaper::None)
        return std::nullopt;
    // The checks run in order and only the first failure is reported: custom width, custom height,
    // margin, then the area left inside the margin.
    const auto outside = [](int value, int least, int most) { return value < least || value > most; };
    if (paper == PagePaper::Custom) {
        const QString bounds = QStringLiteral("%1～%2 mmにしてください").arg(minPageSideMm).arg(maxPageSideMm);
        if (outside(customWidthMm, minPageSideMm, maxPageSideMm))
            return PageRefusal { PageRefusal::Width, QStringLiteral("用紙の幅は") + bounds };
        if (outside(customHeightMm, minPageSideMm, maxPageSideMm))
            return PageRefusal { PageRefusal::Height, QStringLiteral("用紙の高さは") + bounds };
    }
    if (outside(marginMm, 0, maxMarginMm))
        return PageRefusal { PageRefusal::Margin, QStringLiteral("余白は0～%1 mmにしてください").arg(maxMarginMm) };
    // Reached only once the sides and margin are in range; the printable area must reach
    // minPrintableMm both ways, compared in page units.
    const PageRect area = printableArea(*pageSettings());
    if (area.width < minPrintableMm * pageUnitsPerMm || area.height < minPrintableMm * pageUnitsPerMm)
        return PageRefusal { PageRefusal::Margin,
            QStringLiteral("余白%1 mmでは描ける範囲が縦横%2 mmに足りません").arg(marginMm).arg(minPrintableMm) };
    return std::nullopt;
}

// The size editors take minPageSideMm to maxPageSideMm and the margin editor 0 to maxMarginMm, the
// same bounds refusal checks.
PageSettingsBox::PageSettingsBox(QWidget* parent)
    : QGroupBox(QStringLiteral("ページ"), parent)
    , m_paper(new QComboBox(this))
    , m_width(new SpinEdit(minPageSideMm, maxPageSideMm, 4, this))
    , m_height(new SpinEdit(minPageSideMm, maxPageSideMm, 4, this))
    , m_margin(new SpinEdit(0, maxMarginMm, 3, this))
    , m_refusal(new QLabel(this))
    , m_orientation(
          new RadioGroup(QStringLiteral("向き"), { QStringLiteral("縦(&V)"), QStringLiteral("横(&A)") }, 0, this))
    , m_miniMonths(new QCheckBox(QStringLiteral("前後の月を表示(&B)"), this))
    , m_sixWeeks(new QCheckBox(QStringLiteral("6週表示(&6)"), this))
    , m_year(new QCheckBox(QStringLiteral("年間(&E)"), this))
{
    setObjectName(QStringLiteral("pageSettings"));
    m_paper->setObjectName(QStringLiteral("paper"));
    m_width->setObjectName(QStringLiteral("pageWidth"));
    m_height->setObjectName(QStringLiteral("pageHeight"));
    m_margin->setObjectName(QStringLiteral("margin"));
    m_refusal->setObjectName(QStringLiteral("pageRefusal"));
    m_width->setAccessibleNames(QStringLiteral("用紙の幅"));
    m_height->setAccessibleNames(QStringLiteral("用紙の高さ"));
    m_margin->setAccessibleNames(QStringLiteral("余白"));
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_miniMonths->setObjectName(QStringLiteral("miniMonths"));
    m_sixWeeks->setObjectName(QStringLiteral("sixWeeks"));
    m_year->setObjectName(QStringLiteral("yearPage"));
    // Captions are added in table order, so a combo index is a paperItems index.
    for (const PaperItem& item : paperItems)
        m_paper->addItem(QString::fromUtf8(item.caption));
    m_year->setToolTip(QStringLiteral("1年の12か月を1枚に"));

    auto* paperLabel = new QLabel(QStringLiteral("用紙(&P):"), this);
    paperLabel->setBuddy(m_paper);
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(m_paper);
    paperRow->addStretch();

    // 幅 and 高さ of ユーザー定義 beside each other, then 余白, each in mm.
    auto* sizeRow = new QHBoxLayout;
    // Each length gets a caption made its editor's buddy, so the caption's Alt key reaches the
    // editor, and an mm label after it.
    const auto addLength = [this](QHBoxLayout* row, const QString& caption, SpinEdit* edit) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("mm"), this));
    };
    addLength(sizeRow, QStringLiteral("幅(&Q):"), m_width);
    addLength(sizeRow, QStringLiteral("高さ(&I):"), m_height);
    sizeRow->addStretch();
    auto* marginRow = new QHBoxLayout;
    addLength(marginRow, QStringLiteral("余白(&G):"), m_margin);
    marginRow->addStretch();

    // The reason line wraps, is red, and stays hidden until a refusal is shown.
    m_refusal->setWordWrap(true);
    QPalette warning = m_refusal->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    m_refusal->setPalette(warning);
    m_refusal->hide();

    auto* left = new QVBoxLayout;
    left->addLayout(paperRow);
    left->addLayout(sizeRow);
    left->addLayout(marginRow);
    left->addWidget(m_year);
    left->addWidget(m_miniMonths);
    left->addWidget(m_sixWeeks);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(m_orientation, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(m_refusal);

    // Changing the paper or the year box decides again which editors can be used.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSettingsBox::enableEditors);
    connect(m_year, &QCheckBox::toggled, this, &PageSettingsBox::enableEditors);
    loadEditors();
}

void PageSettingsBox::setChosen(const PageChoice& choice)
{
    m_chosen = choice;
    loadEditors();
}

void PageSettingsBox::loadEditors()
{
    m_paper->setCurrentIndex(paperIndex(m_chosen.paper));
    m_orientation->setItemIndex(m_chosen.landscape ? 1 : 0);
    m_miniMonths->setChecked(m_chosen.miniMonths);
    m_sixWeeks->setChecked(m_chosen.sixWeeks);
    m_year->setChecked(m_chosen.year);
    m_width->setValue(m_chosen.customWidthMm);
    m_height->setValue(m_chosen.customHeightMm);
    m_margin->setValue(m_chosen.marginMm);
    // A reason left from an earlier refused confirm goes with the reload.
    m_refusal->hide();
    // Called directly because the connected signals fire only when the index or check state
    // actually changes.
    enableEditors();
}

PageChoice PageSettingsBox::editedChoice() const
{
    PageChoice c;
    const int index = m_paper->currentIndex();
    // An index outside the table falls back to None.
    c.paper = index >= 0 && index < static_cast<int>(std::size(paperItems)) ? paperItems[index].paper : PagePaper::None;
    c.landscape = m_orientation->itemIndex() == 1;
    c.miniMonths = m_miniMonths->isChecked();
    c.sixWeeks = m_sixWeeks->isChecked();
    c.year = m_year->isChecked();
    c.customWidthMm = m_width->value();
    c.customHeightMm = m_height->value();
    c.marginMm = m_margin->value();
    return c;
}

// Stores the edited choice only when refusal finds nothing; a refused choice leaves m_chosen as it
// was and the editors as the user left them.
bool PageSettingsBox::confirm()
{
    const PageChoice edited = editedChoice();
    if (const std::optional<PageRefusal> refusal = edited.refusal()) {
        showRefusal(*refusal);
        return false;
    }
    m_chosen = edited;
    m_refusal->hide();
    return true;
}

void PageSettingsBox::showRefusal(const PageRefusal& refusal)
{
    // Beeps, shows the reason, and moves the focus to the editor to correct.
    QApplication::beep();
    m_refusal->setText(refusal.reason);
    m_refusal->show();
    // Indexed by refusal.editor, so the array's order follows Width, Height, Margin.
    SpinEdit* const editors[] = { m_width, m_height, m_margin };
    editors[refusal.editor]->setFocus();
}

void PageSettingsBox::enableEditors()
{
    // Index 0 is None, so any higher index is a paper; A4, for example, enables margin,
    // orientation and year but not width or height, which only Custom enables.
    const bool page = m_paper->currentIndex() > 0;
    const bool custom = m_paper->currentIndex() == paperIndex(PagePaper::Custom);
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    m_margin->setEnabled(page);
    m_orientation->setEnabled(page);
    m_year->setEnabled(page);
    // While the year box is ticked, mini months and six weeks are disabled.
    m_miniMonths->setEnabled(page && !m_year->isChecked());
    m_sixWeeks->setEnabled(page && !m_year->isChecked());
}

} // namespace pluvane
