#pragma once

#include <QComboBox>

namespace platform {

/// A drop-down list: only its items can be chosen. `Change()` is emitted
/// when the user chooses an item (mouse or keys), never when code sets the
/// item index. It has no context menu of its own: a right-click on it shows
/// the window's popup menu.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    /// The chosen item, -1 when none is.
    int ItemIndex() const { return currentIndex(); }
    /// Chooses an item; an index out of range chooses none.
    void SetItemIndex(int index);
    /// The text shown: the chosen item's, empty when none is chosen.
    QString Text() const { return currentText(); }

signals:
    void Change();
};

} // namespace platform
