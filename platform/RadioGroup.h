#pragma once

#include <QGroupBox>
#include <QStringList>

#include <stdexcept>

class QButtonGroup;
class QRadioButton;

namespace platform {

/// Raised for an index outside a list of items: "List index out of bounds (5)".
class EListError : public std::out_of_range {
public:
    explicit EListError(int index);
};

/// A framed group of radio buttons, one per item, laid out in columns.
/// `ItemIndex` is the chosen item, -1 when no button is chosen; its setter
/// clamps into -1..count-1. The group is one stop of the tab order: the
/// focus comes to its chosen item (the first while none is chosen), and the
/// arrow keys move it, and the choice, between the items.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(int columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const { return m_items; }
    void SetItems(const QStringList& items);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

    int ItemIndex() const;
    void SetItemIndex(int index);

    /// The caption of item `index`; raises `EListError` for an index outside
    /// 0..count-1, -1 (no item chosen) included.
    QString ItemCaption(int index) const;

    /// The button of item `index`.
    QRadioButton* Button(int index) const;

private:
    void Rebuild();
    void UpdateTabStop();

    QStringList m_items;
    int m_columns = 1;
    QButtonGroup* m_group;
};

} // namespace platform
