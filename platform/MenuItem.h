#pragma once

#include <functional>

class QAction;

namespace platform {

/// Binds a menu command to its handler (OnClick). The item's check mark is
/// the program's to set: choosing a checkable item does not toggle it; only
/// the handler changes it, when it says so.
void BindMenuItem(QAction* item, std::function<void()> handler);

} // namespace platform
