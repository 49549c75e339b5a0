/*
 * Builds and runs the modal dialog that edits the calendar conventions, the page group and the
 * events file. The dialog keeps the last confirmed conventions in m_conventions: loadEditors
 * copies them into the widgets, editedConventions reads the widgets back, and accept stores that
 * reading only after the page group confirms its own choice. The Saturday colour is edited in
 * m_editedSaturdayColor through the shared ColorChooser, so cancelling the dialog leaves the held
 * conventions unchanged. The title samples are remade from the given settings on every run, before
 * the editors load.
 */
#include "CalendarConventionsDialog.h"

#include "ColorChooser.h"
#include "EventFileChooser.h"
#include "RadioGroup.h"
#include "layout/CalendarTitle.h"
#include "picture/qt/SystemColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace pluvane {

namespace {

// The title forms in the order the dialog lists them.
constexpr TitleText titleForms[] = { TitleText::Month, TitleText::YearMonth, TitleText::EraMonth, TitleText::English };

// The cell-text check boxes: kind, caption, object name.
struct CellTextBox {
    CellTextKind kind;
    const char16_t* caption;
    const char* name;
};
// The table's order is both the order of the check boxes in their row and the order of m_cellText.
constexpr CellTextBox cellTextBoxes[] = {
    { CellTextKind::Holiday, u"祝日名(&N)", "cellTextHoliday" },
    { CellTextKind::Sekki, u"二十四節気・雑節(&K)", "cellTextSekki" },
    { CellTextKind::Rokuyo, u"六曜(&R)", "cellTextRokuyo" },
    { CellTextKind::Lunar, u"旧暦の日付(&O)", "cellTextLunar" },
    { CellTextKind::Moon, u"月の満ち欠け(&M)", "cellTextMoon" },
};

// Maps a title form to its radio button's position; a form not in titleForms gets 0, the Month
// button.
int titleIndex(TitleText text)
{
    for (std::size_t i = 0; i < std::size(titleForms); ++i)
        if (titleForms[i] == text)
            return static_cast<int>(i);
    return 0;
}

} // namespace

void CalendarConventions::applyTo(CalendarSettings& settings) const
{
    settings.holidays = holidays;
    // The colour is written only while saturdayColored is set, otherwise the settings get no
    // colour; the colour itself stays here for the next tick.
    settings.saturdayColor = saturdayColored ? std::optional<TColor>(saturdayColor) : std::nullopt;
    settings.firstWeekday = firstWeekday;
    settings.weekdayLabels = weekdayLabels;
    settings.titleText = titleText;
    settings.cellText = cellText;
}

// Every widget is created with the dialog as its parent, so Qt deletes them with it.
CalendarConventionsDialog::CalendarConventionsDialog(ColorChooser& colors, QWidget* parent)
    : QDialog(parent)
    , m_colors(colors)
    , m_holidays(new QCheckBox(QStringLiteral("日本の祝日を赤で表示(&J)"), this))
    , m_saturday(new QCheckBox(QStringLiteral("土曜日に色を付ける(&S)"), this))
    , m_saturdayColor(new QPushButton(QStringLiteral("色(&C)..."), this))
    , m_firstWeekday(
          new RadioGroup(QStringLiteral("週の始まり(&W)"), { QStringLiteral("日曜"), QStringLiteral("月曜") }, 0, this))
    , m_weekdayLabels(new RadioGroup(
          QStringLiteral("曜日の表記(&L)"), { QStringLiteral("SUN–SAT"), QStringLiteral("日–土") }, 0, this))
    // The captions are the title samples, made on every opening.
    , m_titleText(
          new RadioGroup(QStringLiteral("月の表記(&T)"), { QString(), QString(), QString(), QString() }, 0, this))
    , m_page(new PageSettingsBox(this))
    , m_events(new EventFileChooser(this))
    , m_buttons(new QDialogButtonBox(
          QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ConventionsDialog1"));
    setWindowTitle(QStringLiteral("詳細設定"));

    m_holidays->setObjectName(QStringLiteral("holidays"));
    m_saturday->setObjectName(QStringLiteral("saturday"));
    m_saturdayColor->setObjectName(QStringLiteral("saturdayColor"));
    m_firstWeekday->setObjectName(QStringLiteral("firstWeekday"));
    m_weekdayLabels->setObjectName(QStringLiteral("weekdayLabels"));
    m_titleText->setObjectName(QStringLiteral("titleText"));
    m_buttons->setObjectName(QStringLiteral("buttons"));

    auto* saturdayRow = new QHBoxLayout;
    saturdayRow->addWidget(m_saturday);
    saturdayRow->addWidget(m_saturdayColor);
    saturdayRow->addStretch();

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_firstWeekday);
    choices->addWidget(m_weekdayLabels);
    choices->addWidget(m_titleText);

    // The cell-text kinds in the order their lines are drawn.
    auto* cellText = new QGroupBox(QStringLiteral("日付の下に表示"), this);
    auto* cellTextRow = new QHBoxLayout(cellText);
    for (const CellTextBox& box : cellTextBoxes) {
        auto* check = new QCheckBox(QString::fromUtf16(box.caption), cellText);
        check->setObjectName(QString::fromLatin1(box.name));
        cellTextRow->addWidget(check);
        m_cellText.emplace_back(box.kind, check);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_holidays);
    layout->addLayout(saturdayRow);
    layout->addLayout(choices);
    layout->addWidget(cellText);
    layout->addWidget(m_page);
    layout->addWidget(m_events);
    layout->addWidget(m_buttons);

    // The RestoreDefaults button neither accepts nor rejects, so it is wired straight to
    // restoreDefaults and the dialog stays open.
    QPushButton* defaults = m_buttons->button(QDialogButtonBox::RestoreDefaults);
    defaults->setText(QStringLiteral("既定に戻す(&D)"));
    defaults->setObjectName(QStringLiteral("restoreDefaults"));
    connect(defaults, &QPushButton::clicked, this, &CalendarConventionsDialog::restoreDefaults);
    // accepted goes to the overriding accept, which may refuse and keep the dialog open.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CalendarConventionsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CalendarConventionsDialog::reject);
    // The colour matters only with the box ticked, so only then can it be chosen.
    connect(m_saturday, &QCheckBox::toggled, m_saturdayColor, &QWidget::setEnabled);
    connect(m_saturdayColor, &QPushButton::clicked, this, &CalendarConventionsDialog::chooseSaturdayColor);

    // Samples from default settings and editors from the default conventions, so the dialog is
    // complete before the first run.
    showTitleSamples(CalendarSettings {});
    loadEditors();
}

bool CalendarConventionsDialog::run(const CalendarSettings& current)
{
    // The samples come from current, but the editors come from the held conventions, so edits left
    // unconfirmed by an earlier cancel are gone.
    showTitleSamples(current);
    loadEditors();
    return exec() == QDialog::Accepted;
}

void CalendarConventionsDialog::showTitleSamples(const CalendarSettings& current)
{
    // A copy of current with only the title form changed, so each sample shows its form for the
    // same year and month.
    CalendarSettings sample = current;
    for (std::size_t i = 0; i < std::size(titleForms); ++i) {
        sample.titleText = titleForms[i];
        // The group's buttons are found by the names item0 to item3, in titleForms order.
        auto* item = m_titleText->findChild<QRadioButton*>(QStringLiteral("item%1").arg(i));
        item->setText(QString::fromStdString(calendarTitle(sample)));
    }
}

void CalendarConventionsDialog::loadEditors()
{
    const CalendarConventions& c = m_conventions;
    m_holidays->setChecked(c.holidays == HolidayCalendar::Japan);
    m_saturday->setChecked(c.saturdayColored);
    // Set directly because setChecked emits toggled only on a change, so the connected setEnabled
    // would not run when the state is already right.
    m_saturdayColor->setEnabled(c.saturdayColored);
    // The colour edited since loading; it reaches m_conventions only through accept.
    m_editedSaturdayColor = c.saturdayColor;
    showSaturdayColor();
    m_firstWeekday->setItemIndex(c.firstWeekday == FirstWeekday::Monday ? 1 : 0);
    m_weekdayLabels->setItemIndex(c.weekdayLabels == WeekdayLabels::Japanese ? 1 : 0);
    m_titleText->setItemIndex(titleIndex(c.titleText));
    for (const auto& [kind, check] : m_cellText)
        check->setChecked(c.cellText.contains(kind));
    // The page group reloads from its own confirmed choice, not from anything held here.
    m_page->loadEditors();
    m_events->setPath(c.eventFile);
    m_holidays->setFocus();
}

CalendarConventions CalendarConventionsDialog::editedConventions() const
{
    // Starts from the defaults, so cellText begins empty and gains just the ticked kinds.
    CalendarConventions c;
    c.holidays = m_holidays->isChecked() ? HolidayCalendar::Japan : HolidayCalendar::None;
    c.saturdayColored = m_saturday->isChecked();
    c.saturdayColor = m_editedSaturdayColor;
    c.firstWeekday = m_firstWeekday->itemIndex() == 1 ? FirstWeekday::Monday : FirstWeekday::Sunday;
    c.weekdayLabels = m_weekdayLabels->itemIndex() == 1 ? WeekdayLabels::Japanese : WeekdayLabels::English;
    const int title = m_titleText->itemIndex();
    // An index outside 0 to 3 falls back to Month.
    c.titleText = title >= 0 && title < static_cast<int>(std::size(titleForms)) ? titleForms[title] : TitleText::Month;
    for (const auto& [kind, check] : m_cellText)
        if (check->isChecked())
            c.cellText.insert(kind);
    c.eventFile = m_events->path();
    return c;
}

void CalendarConventionsDialog::setConventions(const CalendarConventions& conventions)
{
    // Replacing also reloads the editors, dropping any edits on screen.
    m_conventions = conventions;
    loadEditors();
}

void CalendarConventionsDialog::restoreDefaults()
{
    // The conventions and the page choice both go back to their defaults and the editors reload;
    // the signal comes last, once the dialog already shows the defaults.
    setConventions(CalendarConventions {});
    m_page->setChosen(PageChoice {});
    emit defaultsRestored();
}

void CalendarConventionsDialog::accept()
{
    // Sizes the page cannot have keep the dialog open, the reason shown.
    if (!m_page->confirm())
        return;
    // Reached only when the page choice passed and was stored, so the page and the conventions are
    // stored together or not at all.
    m_conventions = editedConventions();
    QDialog::accept();
}

void CalendarConventionsDialog::showSaturdayColor()
{
    // A 16 by 16 pixel swatch of the colour becomes the button's icon.
    QPixmap swatch(16, 16);
    swatch.fill(paperQColor(m_editedSaturdayColor));
    m_saturdayColor->setIcon(QIcon(swatch));
}

void CalendarConventionsDialog::chooseSaturdayColor()
{
    // The shared dialog opens on the Saturday colour shown; a cancelled
    // choice leaves the colour the other buttons open on as it was.
    const TColor shared = m_colors.color();
    m_colors.setColor(m_editedSaturdayColor);
    // On confirmation run also makes the chosen colour the shared color(), so the next colour
    // button opens on it.
    if (const auto chosen = m_colors.run(QStringLiteral("土曜日の色"))) {
        m_editedSaturdayColor = *chosen;
        showSaturdayColor();
    } else {
        m_colors.setColor(shared);
    }
}

} // namespace pluvane
