/*
 * Shows a list of captions as exclusive radio buttons in a grid. The item's index is also its
 * button's id in the group, which ties the choice, the captions and the focus handling together.
 * Changing the items or columns recreates the buttons, so the setters save the choice first and
 * restore it afterwards.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>
#include <string>

namespace platform {

EListError::EListError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this)) {
    new QGridLayout(this);
    connect(m_group, &QButtonGroup::idToggled, this, [this] { UpdateTabStop(); });
}

void TRadioGroup::UpdateTabStop() {
    // The group is one stop of the tab order, at its chosen item (the first
    // one while none is chosen); the arrow keys move between the items.
    const int stop = std::max(0, ItemIndex());
    for (QAbstractButton* button : m_group->buttons()) {
        // Click focus keeps the other buttons usable with the mouse while Tab passes over them.
        button->setFocusPolicy(m_group->id(button) == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::SetItems(const QStringList& items) {
    const int chosen = ItemIndex();
    m_items = items;
    Rebuild();
    // The old index is clamped to the new list: with item 4 chosen and three items left, item 2
    // becomes the choice; an empty list gives -1.
    SetItemIndex(chosen);
}

void TRadioGroup::SetColumns(int columns) {
    const int chosen = ItemIndex();
    // At least one column, since Rebuild divides by this number.
    m_columns = std::max(1, columns);
    Rebuild();
    SetItemIndex(chosen);
}

void TRadioGroup::Rebuild() {
    for (QAbstractButton* button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up, and items fill column by column. Seven items in three columns give (7 + 2) / 3 =
    // 3 rows, so item 5 sits in row 2, column 1.
    const int rows = (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* button = new QRadioButton(m_items.at(i), this);
        button->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        m_group->addButton(button, i);
        grid->addWidget(button, rows == 0 ? 0 : i % rows, rows == 0 ? 0 : i / rows);
    }
    // New buttons start unchecked and emit no toggle, so the tab stop is set explicitly.
    UpdateTabStop();
}

int TRadioGroup::ItemIndex() const {
    return m_group->checkedId(); // -1 when none is checked
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, static_cast<int>(m_items.size()) - 1);
    if (index < 0) {
        // An exclusive group never unchecks its last button by itself.
        m_group->setExclusive(false);
        for (QAbstractButton* button : m_group->buttons()) button->setChecked(false);
        m_group->setExclusive(true);
        UpdateTabStop();
    } else {
        // Checking this button unchecks the former one, and the toggle signal moves the tab stop.
        m_group->button(index)->setChecked(true);
    }
}

QString TRadioGroup::ItemCaption(int index) const {
    if (index < 0 || index >= m_items.size()) throw EListError(index);
    return m_items.at(index);
}

// Gives null when no button has that id, unlike ItemCaption, which throws.
QRadioButton* TRadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

} // namespace platform
