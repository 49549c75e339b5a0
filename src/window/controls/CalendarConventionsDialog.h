#pragma once

#include "PageSettingsBox.h"
#include "layout/CalendarSettings.h"

#include <QDialog>

#include <utility>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QPushButton;

namespace pluvane {

class ColorChooser;
class EventFileChooser;
class RadioGroup;

// The calendar conventions as the dialog holds them. The Saturday colour is
// kept while its check box is off, so ticking the box again brings it back.
struct CalendarConventions {
    HolidayCalendar holidays = HolidayCalendar::None;
    bool saturdayColored = false;
    TColor saturdayColor = rgbColor(0, 0, 255);
    FirstWeekday firstWeekday = FirstWeekday::Sunday;
    WeekdayLabels weekdayLabels = WeekdayLabels::English;
    TitleText titleText = TitleText::Month;
    CellTextKinds cellText; // the lines beneath the day numbers
    QString eventFile;      // the user's events, read at every make; empty: none

    // Writes the conventions and the cell text into a settings snapshot (the
    // events file is read by the window, not here).
    void applyTo(CalendarSettings& settings) const;
    bool operator==(const CalendarConventions&) const = default;
};

// The window's dialog for the calendar conventions: Japan's holidays, a
// Saturday colour, the first weekday, the weekday labels and the title text;
// and for the cell text, a check box per kind of line beneath the numbers and
// the file of the user's events (EventFileChooser.h).
//
// It holds the conventions it was last confirmed with, conventions(), which
// start at the defaults that draw the plain calendar. Every run() loads the
// editors from them and shows each title form as it would print for the
// given year and month; confirming stores the edited conventions, cancelling
// stores nothing. The Saturday colour is chosen with the window's shared
// colour dialog, which opens on the Saturday colour shown.
//
// The page settings are a group of their own below them (PageSettingsBox.h),
// loaded, confirmed and reset with the conventions.
//
// "既定に戻す" puts every setting of the window back to its first-start
// value at once, the conventions included, and leaves the dialog open on
// them.
//
// The editors carry the object names "holidays", "saturday",
// "saturdayColor", "firstWeekday", "weekdayLabels", "titleText",
// "cellTextHoliday", "cellTextSekki", "cellTextRokuyo", "cellTextLunar",
// "cellTextMoon" and "buttons", so tests and accessibility tools can find
// them.
class CalendarConventionsDialog : public QDialog {
    Q_OBJECT

public:
    CalendarConventionsDialog(ColorChooser& colors, QWidget* parent = nullptr);

    const CalendarConventions& conventions() const { return m_conventions; }
    // Replaces the conventions held, as remembered from an earlier run.
    void setConventions(const CalendarConventions& conventions);

    // Shows the dialog modally, its title samples made for the year and
    // title month of `current`; true when the user confirmed it.
    bool run(const CalendarSettings& current);

    // The conventions as the editors show them now, what confirming would store.
    CalendarConventions editedConventions() const;

    const PageChoice& pageChoice() const { return m_page->chosen(); }
    void setPageChoice(const PageChoice& choice) { m_page->setChosen(choice); }

    void accept() override;

signals:
    // "既定に戻す" was pressed: the dialog has put its own conventions back
    // to the defaults; the window does the same with all of its settings.
    void defaultsRestored();

private:
    void restoreDefaults();
    void loadEditors();
    void showTitleSamples(const CalendarSettings& current);
    void showSaturdayColor();
    void chooseSaturdayColor();

    ColorChooser& m_colors;
    CalendarConventions m_conventions;
    TColor m_editedSaturdayColor = m_conventions.saturdayColor;

    QCheckBox* m_holidays;
    QCheckBox* m_saturday;
    QPushButton* m_saturdayColor;
    RadioGroup* m_firstWeekday;
    RadioGroup* m_weekdayLabels;
    RadioGroup* m_titleText;
    std::vector<std::pair<CellTextKind, QCheckBox*>> m_cellText; // in drawing order
    PageSettingsBox* m_page;
    EventFileChooser* m_events;
    QDialogButtonBox* m_buttons;
};

} // namespace pluvane
