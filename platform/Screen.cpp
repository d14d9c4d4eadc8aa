/*
 * Controls the program-wide wait cursor, a table of numbered cursors for widgets, cursors made
 * from pictures, and the dropping of input around busy stretches. A widget carries its cursor
 * number in a dynamic property, and a change in the table walks the widgets and updates those with
 * that number. Both input functions put a short-lived filter on the application object while
 * events are delivered. An application object must therefore exist, and the calls belong on the
 * user-interface thread.
 */
#include "platform/Screen.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QWidget>

#include <map>

namespace platform {
namespace {

TCursor g_cursor = TCursor::Default;

} // namespace

TCursor ScreenCursor() { return g_cursor; }

// Empties Qt's whole override stack instead of popping one entry, so at most one override stands
// after a change. Default means no override at all: each widget then shows its own cursor.
void SetScreenCursor(TCursor cursor) {
    if (cursor == g_cursor) return;
    g_cursor = cursor;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (cursor == TCursor::HourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

namespace {

const char* const kCursorNumber = "tiravoCursorNumber";

std::map<int, QCursor>& Cursors() {
    static std::map<int, QCursor> cursors;
    return cursors;
}

void ShowCursorOf(QWidget* control, int number) {
    const auto entry = Cursors().find(number);
    control->setCursor(entry != Cursors().end() ? entry->second : QCursor(Qt::ArrowCursor));
}

} // namespace

void SetScreenCursors(int number, std::optional<QCursor> cursor) {
    if (cursor) {
        Cursors().insert_or_assign(number, *cursor);
    } else {
        Cursors().erase(number);
    }
    // The table is changed before this walk, because ShowCursorOf looks the number up again and
    // falls back to the arrow once the entry is gone.
    for (QWidget* control : QApplication::allWidgets()) {
        if (ControlCursor(control) == number) ShowCursorOf(control, number);
    }
}

std::optional<QCursor> ScreenCursors(int number) {
    const auto entry = Cursors().find(number);
    if (entry == Cursors().end()) return std::nullopt;
    return entry->second;
}

void SetControlCursor(QWidget* control, int number) {
    // The number is stored even while it has no entry, so that a later SetScreenCursors finds this
    // control.
    control->setProperty(kCursorNumber, number);
    ShowCursorOf(control, number);
}

// An unset property converts to 0, so a control that was never given a number cannot be told from
// one given 0.
int ControlCursor(const QWidget* control) { return control->property(kCursorNumber).toInt(); }

std::optional<QCursor> LoadCursorResource(const QString& path) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;

    // Bit 1 of the shape is black, 0 white; the mask says which are shown.
    QImage shape(picture.size(), QImage::Format_MonoLSB);
    QImage mask(picture.size(), QImage::Format_MonoLSB);
    for (QImage* bits : {&shape, &mask}) {
        // All bits start at 0, white and hidden, so a pixel that the loop skips stays transparent.
        bits->setColorCount(2);
        bits->setColor(0, qRgb(255, 255, 255));
        bits->setColor(1, qRgb(0, 0, 0));
        bits->fill(0);
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Alpha 127 is left out and 128 is shown. The shape bit must stay clear as well, since
            // QCursor defines a set shape bit under a clear mask bit as inverted or undefined, not
            // transparent.
            if (qAlpha(pixel) < 128) continue;
            mask.setPixel(x, y, 1);
            if (qGray(pixel) < 128) shape.setPixel(x, y, 1);
        }
    }

    QPoint hotSpot(0, 0);
    const QStringList parts = picture.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (parts.size() == 2) {
        bool xGood = false;
        bool yGood = false;
        const QPoint given(parts[0].trimmed().toInt(&xGood), parts[1].trimmed().toInt(&yGood));
        // In a picture 32 pixels wide and high, "31, 5" is taken, while "32,5" lies outside and
        // leaves 0,0.
        if (xGood && yGood && picture.rect().contains(given)) hotSpot = given;
    }
    return QCursor(QBitmap::fromImage(shape), QBitmap::fromImage(mask), hotSpot.x(), hotSpot.y());
}

namespace {

class InputSwallower : public QObject {
public:
    // Returning true ends an event before its receiver sees it. Types outside the list, such as
    // paint and timer events, pass through, so windows still redraw while input is dropped.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Accepted, the key is no shortcut (F1, an access key like Alt+O):
            // it comes as a plain key press, dropped below.
            event->accept();
            return true;
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease: return true;
        default: return false;
        }
    }
};

} // namespace

void SettleScreen(QWidget* window) {
    InputSwallower swallower;
    // The filter goes in before sync(), because sync() itself processes events and would otherwise
    // deliver the input. Timers and other handlers can run during that call.
    QCoreApplication::instance()->installEventFilter(&swallower);
    QGuiApplication::sync();
    QCoreApplication::instance()->removeEventFilter(&swallower);
    // repaint() paints before it returns, where update() would wait for the event loop.
    if (window) window->repaint();
}

void DiscardPendingInput() {
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    // Fetches what the window system still holds, and delivers it.
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

} // namespace platform
