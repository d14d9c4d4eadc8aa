#include "platform/Screen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace platform {
namespace {

TCursor g_cursor = TCursor::Default;

} // namespace

TCursor ScreenCursor() { return g_cursor; }

void SetScreenCursor(TCursor cursor) {
    if (cursor == g_cursor) return;
    g_cursor = cursor;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (cursor == TCursor::HourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

namespace {

class InputSwallower : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride: return true;
        default: return false;
        }
    }
};

} // namespace

void SettleScreen(QWidget* window) {
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    QGuiApplication::sync();
    QCoreApplication::instance()->removeEventFilter(&swallower);
    if (window) window->repaint();
}

void DiscardPendingInput() {
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

} // namespace platform
