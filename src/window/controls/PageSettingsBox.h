#pragma once

#include "layout/page/PageSettings.h"

#include <QGroupBox>

#include <optional>

class QCheckBox;
class QComboBox;

namespace pluvane {

class RadioGroup;

// The sheets the window offers, in the order of its list; None draws a
// picture of its own size, as without pages.
enum class PagePaper { None, A3, A4, A5, B4, B5, Hagaki, Letter };

// The page as the window's dialog holds it. The other choices are kept while
// no paper is chosen, so choosing one again brings them back.
struct PageChoice {
    PagePaper paper = PagePaper::None;
    bool landscape = false;
    bool miniMonths = false; // the months before and after, on a month page
    bool sixWeeks = false;   // six week rows, on a month page
    bool year = false;       // the twelve months on one sheet

    // The page these make, with the renderer's default margin and fonts
    // scaled to the cells; none without paper.
    std::optional<PageSettings> pageSettings() const;
    bool operator==(const PageChoice&) const = default;
};

// The word for a paper in the settings file ("a4", "hagaki", "none"), the
// renderer's --page name, and back.
const char* paperWord(PagePaper paper);
std::optional<PagePaper> paperOfWord(std::string_view word);

// The page settings of the "詳細設定" dialog, a group of its own: 用紙, 縦/横,
// 前後の月を表示, 6週表示 and 年間. It holds the choice last confirmed,
// chosen(); loadEditors() shows it, confirm() takes what the editors show.
// Without paper the other editors are off, and 年間 turns off the two that
// only a month page has.
//
// The editors carry the object names "paper", "orientation", "miniMonths",
// "sixWeeks" and "yearPage".
class PageSettingsBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PageSettingsBox(QWidget* parent = nullptr);

    const PageChoice& chosen() const { return m_chosen; }
    // Replaces the choice held and shows it.
    void setChosen(const PageChoice& choice);

    void loadEditors();
    PageChoice editedChoice() const;
    void confirm() { m_chosen = editedChoice(); }

private:
    void enableEditors();

    PageChoice m_chosen;
    QComboBox* m_paper;
    RadioGroup* m_orientation;
    QCheckBox* m_miniMonths;
    QCheckBox* m_sixWeeks;
    QCheckBox* m_year;
};

} // namespace pluvane
