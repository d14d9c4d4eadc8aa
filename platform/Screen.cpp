#include "platform/Screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

TCursor g_cursor = TCursor::Default;

} // namespace

TCursor ScreenCursor() {
    return g_cursor;
}

void SetScreenCursor(TCursor cursor) {
    if (cursor == g_cursor) return;
    g_cursor = cursor;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (cursor == TCursor::HourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

} // namespace platform
