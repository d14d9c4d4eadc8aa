#pragma once

class QObject;
class QString;
class QTimer;

namespace platform {

/// A timer of the program's windows: it ticks every `interval` ms, counted
/// precisely (Qt's default timers may fire 5 % early or late), through
/// whichever message loop is running. Owned by `owner`; started when
/// `enabled`.
QTimer* CreateTimer(QObject* owner, const QString& name, int interval, bool enabled);

} // namespace platform
