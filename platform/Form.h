#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QPoint>

#include <functional>

class QAbstractButton;
class QEventLoop;
class QMenu;

namespace platform {

/// A window of the program, created once from its form description and
/// hidden, never destroyed, when closed.
///
/// - Shown again, it comes back where it was; at its first showing it is
///   centred on the screen, its whole frame (title bar included).
/// - `Shown()` is emitted each time the window becomes visible (before the
///   activation); `Activated()` when it becomes the program's focused window:
///   when it is shown modally, and whenever the focus comes to it from
///   another window of the program, never when the user comes back to the
///   program from another one.
/// - `ShowModal()` runs a nested loop that ends once the modal result has
///   become non-zero and the handler that set it has returned. The close box
///   of a modal window gives result 2, and so does the program being told to
///   end.
/// - Closing the main form runs `OnClose`; an error escaping it is shown in
///   the error box and abandons the close. Otherwise the program ends. When
///   the close comes from a termination signal or the session's end, the
///   error goes to stderr and the program ends all the same.
class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    /// Makes the window visible, brings it to the front and activates it.
    void Show();
    /// Shows the window modally; returns its modal result once it has closed.
    int ShowModal();
    /// Closes the window as its close box does.
    void Close();

    /// Visible := true shows and activates the window without raising a
    /// modal loop; false hides it.
    void SetVisible(bool visible);
    bool Visible() const { return isVisible(); }

    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);
    bool InModalLoop() const { return m_modalLoop != nullptr; }

    /// The help topic that F1 opens in this window; 0 for none.
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

    /// The button that Enter presses anywhere in the window: from a field that
    /// takes no returns, from the combo box, from any control that has no use
    /// for the key. A push button that has the focus answers Enter (and
    /// keypad Enter) itself, as it answers Space.
    QAbstractButton* DefaultButton() const { return m_defaultButton; }
    void SetDefaultButton(QAbstractButton* button);
    /// Clicks the default button when there is an enabled one; true if so.
    bool PressDefaultButton();

    /// The window's popup menu: a right-click (or the menu key) anywhere in
    /// the window outside the menu bar shows it, unless the control there
    /// has a menu of its own (the fields' edit menu). None by default.
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    /// Fixes the window's size so that the area below its menu bar (status
    /// bar included) is `width` x `height` pixels inside a margin of
    /// `borderWidth` pixels.
    void SetClientSize(int width, int height, int borderWidth = 0);

    /// Applies what the form description holds beyond Qt's own properties,
    /// as dynamic properties: on the window "borderStyle" and "borderIcons"
    /// (see SetBorder), "fontFamily", "fontPixelSize" and "fontBold" (the
    /// font of the client area, for every control there that sets none of its
    /// own), "helpContext", "clientWidth", "clientHeight" and
    /// "borderWidth"; on actions and menus "imageIndex"
    /// (a glyph of `images`) and "glyph" (a picture of its own); on buttons
    /// "glyph"; a button with "default" set becomes the default button.
    /// Call once, after setupUi.
    void ApplyFormDescription(const class TImageList* images = nullptr);

    /// The window's frame. `style` is "bsSingle" (a caption bar, fixed size),
    /// "bsDialog" (the same for a dialog), "bsToolWindow" (a small caption
    /// bar with a close box only) or "bsNone" (no frame at all). `icons`, a
    /// comma list of "biSystemMenu" (the system menu and the close box),
    /// "biMinimize" and "biMaximize", applies to the first two; empty, the
    /// caption bar has no icon at all.
    void SetBorder(const QString& style, const QString& icons);

    /// The close handler (OnClose) of the window.
    std::function<void()> OnClose;

signals:
    /// OnShow: the window has become visible.
    void Shown();
    /// OnActivate: the window has become the program's focused window.
    void Activated();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TApplication;
    // Emits Activated(); the application decides when the window has become
    // the program's focused window.
    void EmitActivated() { emit Activated(); }
    void ShowWindow();
    void Centre();

    int m_modalResult = 0;
    int m_helpContext = 0;
    bool m_placed = false;
    bool m_centring = false;
    QMargins m_assumedFrame;
    QPoint m_lastPos;
    QEventLoop* m_modalLoop = nullptr;
    QAbstractButton* m_defaultButton = nullptr;
    QMenu* m_popupMenu = nullptr;
};

} // namespace platform
