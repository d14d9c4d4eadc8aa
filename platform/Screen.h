#pragma once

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

/// Brings the screen up to date before the program gets busy: lets the
/// window system finish what it was doing (a menu closing) and repaints
/// `window` at once. Input that arrives meanwhile is dropped.
void SettleScreen(QWidget* window);

/// Drops the mouse and keyboard input that the window system queued while
/// the program was busy, so that nothing clicked meanwhile runs afterwards.
void DiscardPendingInput();

} // namespace platform
