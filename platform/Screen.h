#pragma once

#include <QCursor>
#include <QString>

#include <optional>

class QWidget;

namespace platform {

/// The program-wide mouse cursor.
enum class TCursor { Default, HourGlass };

/// The cursor shown over every window of the program.
TCursor ScreenCursor();
/// Changes the program-wide cursor at once.
void SetScreenCursor(TCursor cursor);

/// Sets the hourglass and puts the previous cursor back when it goes out of
/// scope, also when an error leaves the scope.
class HourGlass {
public:
    HourGlass() : m_saved(ScreenCursor()) { SetScreenCursor(TCursor::HourGlass); }
    ~HourGlass() { SetScreenCursor(m_saved); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    TCursor m_saved;
};

/// The screen's numbered cursors (a program registers its own under numbers
/// of its choice). Registering replaces what was there before; registering
/// no cursor only removes the entry. Controls showing that number follow.
void SetScreenCursors(int number, std::optional<QCursor> cursor);
/// The cursor registered under `number`; none when there is no entry.
std::optional<QCursor> ScreenCursors(int number);

/// Shows the screen's cursor `number` while the pointer is over `control`,
/// from now on and also after the entry changes; the default arrow while the
/// number has no entry.
void SetControlCursor(QWidget* control, int number);
/// The number set by SetControlCursor; 0 when none was set.
int ControlCursor(const QWidget* control);

/// Loads a cursor resource: a picture of black, white and transparent
/// pixels (a pixel less than half opaque is transparent, any other is black
/// or white by its lightness), with its hot spot in the picture's "HotSpot"
/// text as "x,y" (0,0 when absent or outside the picture). None when the
/// resource is missing or unreadable.
std::optional<QCursor> LoadCursorResource(const QString& path);

/// Brings the screen up to date before the program gets busy: lets the
/// window system finish what it was doing (a menu closing) and repaints
/// `window` at once. Input that arrives meanwhile is dropped.
void SettleScreen(QWidget* window);

/// Drops the mouse and keyboard input that the window system queued while
/// the program was busy, so that nothing clicked or typed meanwhile runs
/// afterwards: shortcuts (F1) and access keys (Alt+O) included.
void DiscardPendingInput();

} // namespace platform
