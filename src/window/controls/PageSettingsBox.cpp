#include "PageSettingsBox.h"

#include "RadioGroup.h"
#include "layout/page/PaperSize.h"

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
};

int paperIndex(PagePaper paper)
{
    for (std::size_t i = 0; i < std::size(paperItems); ++i)
        if (paperItems[i].paper == paper)
            return static_cast<int>(i);
    return 0;
}

} // namespace

const char* paperWord(PagePaper paper)
{
    return paperItems[paperIndex(paper)].word;
}

std::optional<PagePaper> paperOfWord(std::string_view word)
{
    for (const PaperItem& item : paperItems)
        if (item.word == word)
            return item.paper;
    return std::nullopt;
}

std::optional<PageSettings> PageChoice::pageSettings() const
{
    const std::optional<PaperSize> size = namedPaperSize(paperWord(paper));
    if (!size)
        return std::nullopt;
    PageSettings page;
    page.paper = *size;
    page.landscape = landscape;
    page.layout = year ? PageLayout::Year : PageLayout::Month;
    page.sixWeeks = sixWeeks;
    page.miniMonths = miniMonths;
    return page;
}

PageSettingsBox::PageSettingsBox(QWidget* parent)
    : QGroupBox(QStringLiteral("ページ"), parent)
    , m_paper(new QComboBox(this))
    , m_orientation(
          new RadioGroup(QStringLiteral("向き"), { QStringLiteral("縦(&V)"), QStringLiteral("横(&A)") }, 0, this))
    , m_miniMonths(new QCheckBox(QStringLiteral("前後の月を表示(&B)"), this))
    , m_sixWeeks(new QCheckBox(QStringLiteral("6週表示(&6)"), this))
    , m_year(new QCheckBox(QStringLiteral("年間(&E)"), this))
{
    setObjectName(QStringLiteral("pageSettings"));
    m_paper->setObjectName(QStringLiteral("paper"));
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_miniMonths->setObjectName(QStringLiteral("miniMonths"));
    m_sixWeeks->setObjectName(QStringLiteral("sixWeeks"));
    m_year->setObjectName(QStringLiteral("yearPage"));
    for (const PaperItem& item : paperItems)
        m_paper->addItem(QString::fromUtf8(item.caption));
    m_year->setToolTip(QStringLiteral("1年の12か月を1枚に"));

    auto* paperLabel = new QLabel(QStringLiteral("用紙(&P):"), this);
    paperLabel->setBuddy(m_paper);
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(m_paper);
    paperRow->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(paperRow);
    left->addWidget(m_year);
    left->addWidget(m_miniMonths);
    left->addWidget(m_sixWeeks);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_orientation);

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
    enableEditors();
}

PageChoice PageSettingsBox::editedChoice() const
{
    PageChoice c;
    const int index = m_paper->currentIndex();
    c.paper = index >= 0 && index < static_cast<int>(std::size(paperItems)) ? paperItems[index].paper : PagePaper::None;
    c.landscape = m_orientation->itemIndex() == 1;
    c.miniMonths = m_miniMonths->isChecked();
    c.sixWeeks = m_sixWeeks->isChecked();
    c.year = m_year->isChecked();
    return c;
}

void PageSettingsBox::enableEditors()
{
    const bool page = m_paper->currentIndex() > 0;
    m_orientation->setEnabled(page);
    m_year->setEnabled(page);
    m_miniMonths->setEnabled(page && !m_year->isChecked());
    m_sixWeeks->setEnabled(page && !m_year->isChecked());
}

} // namespace pluvane
