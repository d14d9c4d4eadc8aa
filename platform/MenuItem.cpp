#include "platform/MenuItem.h"

#include <QAction>

#include <utility>

namespace platform {

void BindMenuItem(QAction* item, std::function<void()> handler) {
    QObject::connect(item, &QAction::triggered, item,
                     [item, handler = std::move(handler)](bool checked) {
                         // Qt has already toggled the mark: put it back.
                         if (item->isCheckable()) item->setChecked(!checked);
                         handler();
                     });
}

} // namespace platform
