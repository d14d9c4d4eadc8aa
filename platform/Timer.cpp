/*
 * Makes a repeating Qt timer and sets its type and interval before any start, so the first tick
 * already follows them.
 */
#include "platform/Timer.h"

#include <QString>
#include <QTimer>

namespace platform {

QTimer* CreateTimer(QObject* owner, const QString& name, int interval, bool enabled) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    if (enabled) timer->start();
    return timer;
}

} // namespace platform
