#pragma once

#include "layout/page/PageSettings.h"

#include <QGroupBox>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace pluvane {

class RadioGroup;
class SpinEdit;

// The sheets the window offers, in the order of its list; None draws a
// picture of its own size, as without pages, and Custom ("ユーザー定義") the
// user's own width and height.
enum class PagePaper { None, A3, A4, A5, B4, B5, Hagaki, Letter, Custom };

// Why a page's sizes are refused: the editor to mend and the words the
// dialog shows ("余白は0～200 mmにしてください").
struct PageRefusal {
    enum Editor { Width, Height, Margin } editor;
    QString reason;
};

// The page as the window's dialog holds it. The other choices are kept while
// no paper is chosen, so choosing one again brings them back.
struct PageChoice {
    PagePaper paper = PagePaper::None;
    bool landscape = false;
    bool miniMonths = false; // the months before and after, on a month page
    bool sixWeeks = false;   // six week rows, on a month page
    bool year = false;       // the twelve months on one sheet
    int customWidthMm = 210; // the sheet of Custom, in portrait as given
    int customHeightMm = 297;
    int marginMm = 10; // on every side, as the renderer's default

    // The page these make, with fonts scaled to the cells; none without
    // paper.
    std::optional<PageSettings> pageSettings() const;
    // Why the sizes cannot make a page; none when they can. A size out of
    // its bounds, or a margin that leaves less than 30 mm to draw on each way.
    std::optional<PageRefusal> refusal() const;
    bool operator==(const PageChoice&) const = default;
};

// The word for a paper in the settings file ("a4", "hagaki", "none"), the
// renderer's --page name, and back.
const char* paperWord(PagePaper paper);
std::optional<PagePaper> paperOfWord(std::string_view word);

// The page settings of the "詳細設定" dialog, a group of its own: 用紙 (with
// 幅 and 高さ for "ユーザー定義"), 余白, 縦/横, 前後の月を表示, 6週表示 and 年間.
// It holds the choice last confirmed, chosen(); loadEditors() shows it,
// confirm() takes what the editors show unless their sizes are refused, and
// then says why in the group and leaves the choice as it was. Without paper
// the other editors are off, 幅 and 高さ are on for ユーザー定義 alone, and 年間
// turns off the two that only a month page has.
//
// The editors carry the object names "paper", "pageWidth", "pageHeight",
// "margin", "orientation", "miniMonths", "sixWeeks" and "yearPage"; the
// refusal is shown in "pageRefusal".
class PageSettingsBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PageSettingsBox(QWidget* parent = nullptr);

    const PageChoice& chosen() const { return m_chosen; }
    // Replaces the choice held and shows it.
    void setChosen(const PageChoice& choice);

    void loadEditors();
    PageChoice editedChoice() const;
    // Takes the edited choice; false, with the reason shown and the focus
    // on the editor to mend, when its sizes are refused.
    bool confirm();

private:
    void enableEditors();
    void showRefusal(const PageRefusal& refusal);

    PageChoice m_chosen;
    QComboBox* m_paper;
    SpinEdit* m_width;
    SpinEdit* m_height;
    SpinEdit* m_margin;
    QLabel* m_refusal;
    RadioGroup* m_orientation;
    QCheckBox* m_miniMonths;
    QCheckBox* m_sixWeeks;
    QCheckBox* m_year;
};

} // namespace pluvane
