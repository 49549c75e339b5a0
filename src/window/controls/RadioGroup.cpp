/*
 * Builds the captioned box of radio buttons, giving each button its item index as its id in an
 * exclusive QButtonGroup, so itemIndex() and setItemIndex() read and write that id directly.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pluvane {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int selected, QWidget* parent)
    : QGroupBox(caption, parent)
    , m_buttons(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    // Selected before the connection, so the initial choice emits no changed(); an index with no
    // button leaves none checked and itemIndex() then returns -1.
    setItemIndex(selected);
    // A switch toggles two buttons, one off and one on; only the checked one emits, so changed()
    // fires once per switch.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit changed();
    });
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index))
        button->setChecked(true);
}

} // namespace pluvane
