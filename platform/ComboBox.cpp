#include "platform/ComboBox.h"

namespace platform {

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // A drop-down list has no menu of its own: a right-click on it is the
    // window's.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QComboBox::activated, this, [this](int) { emit Change(); });
}

void TComboBox::SetItemIndex(int index) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

} // namespace platform
