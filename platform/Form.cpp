#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/ImageList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <cstdio>
#include <exception>

namespace platform {
namespace {

// An error of the main form's close handler while the program must end.
void ReportOnStderr(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(TApplication::ErrorText(message)));
}

} // namespace

namespace {

// The margins of a window's frame around its client area; none until the
// window manager has framed it.
QMargins OwnFrame(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The window's frame as far as it is known: its own once framed, before that
// that of a framed window of the same kind that the program shows.
QMargins FrameMargins(const QWidget& window) {
    const QMargins own = OwnFrame(window);
    if (!own.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return own;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || other->windowType() != window.windowType())
            continue;
        const QMargins margins = OwnFrame(*other);
        if (!margins.isNull()) return margins;
    }
    return own;
}

} // namespace

TForm::TForm(QWidget* parent) : QMainWindow(parent) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_helpContext != 0) Application().HelpContext(m_helpContext);
    });
}

TForm::~TForm() { Application().FormDestroyed(this); }

void TForm::Centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The whole frame, title bar included, goes to the middle of the screen;
    // move() places the frame's top-left corner.
    const QMargins frame = FrameMargins(*this);
    const QSize outer = size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - outer.width()) / 2,
         area.top() + (area.height() - outer.height()) / 2);
}

void TForm::ShowWindow() {
    if (!m_placed) {
        Centre();
        m_placed = true;
        // The window manager frames the window once it is on the screen; if
        // the frame differs from the one assumed, the window is centred again.
        m_centring = true;
        m_assumedFrame = FrameMargins(*this);
    } else {
        move(m_lastPos);
    }
    QMainWindow::setVisible(true);
}

void TForm::Show() {
    if (!isVisible()) ShowWindow();
    raise();
    activateWindow();
    Application().FormActivated(this);
}

void TForm::SetVisible(bool visible) {
    if (!visible) {
        QMainWindow::setVisible(false);
        return;
    }
    if (isVisible()) return;
    ShowWindow();
    activateWindow();
    Application().FormActivated(this);
}

int TForm::ShowModal() {
    TForm* previous = Application().ActiveForm();
    m_modalResult = 0;
    setWindowModality(Qt::ApplicationModal);
    if (!isVisible()) ShowWindow();
    raise();
    activateWindow();
    Application().FormActivated(this, true);

    QEventLoop loop;
    m_modalLoop = &loop;
    while (m_modalResult == 0 && !Application().Terminated()) {
        // -1: every loop of the application has been told to end.
        if (loop.exec(QEventLoop::DialogExec) == -1) break;
    }
    m_modalLoop = nullptr;
    if (m_modalResult == 0) m_modalResult = 2; // the program is ending

    QMainWindow::setVisible(false);
    setWindowModality(Qt::NonModal);
    if (previous && previous != this && previous->isVisible()) {
        previous->activateWindow();
        Application().FormActivated(previous);
    }
    return m_modalResult;
}

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    // quit() takes effect once the handler that is running has returned.
    if (result != 0 && m_modalLoop) m_modalLoop->quit();
}

void TForm::Close() { close(); }

void TForm::SetDefaultButton(QAbstractButton* button) { m_defaultButton = button; }

bool TForm::PressDefaultButton() {
    if (!m_defaultButton || !m_defaultButton->isEnabled()) return false;
    m_defaultButton->click();
    return true;
}

void TForm::SetClientSize(int width, int height, int borderWidth) {
    if (QWidget* central = centralWidget()) {
        central->setContentsMargins(borderWidth, borderWidth, borderWidth, borderWidth);
    }
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setFixedSize(width + 2 * borderWidth, height + 2 * borderWidth + menu);
}

void TForm::SetBorder(const QString& style, const QString& icons) {
    const QStringList list = icons.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto has = [&list](const char* icon) {
        return list.contains(QLatin1String(icon), Qt::CaseSensitive);
    };
    Qt::WindowFlags flags;
    if (style == QLatin1String("bsNone")) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        return;
    }
    if (style == QLatin1String("bsToolWindow")) {
        flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    } else {
        flags =
            (style == QLatin1String("bsDialog") ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint;
        if (has("biSystemMenu")) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (has("biMinimize")) flags |= Qt::WindowMinimizeButtonHint;
        if (has("biMaximize")) flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags | Qt::CustomizeWindowHint);
}

void TForm::ApplyFormDescription(const TImageList* images) {
    const QVariant border = property("borderStyle");
    if (border.isValid()) {
        const QVariant icons = property("borderIcons");
        SetBorder(border.toString(),
                  icons.isValid() ? icons.toString() : QStringLiteral("biSystemMenu"));
    }
    // The window's font, in pixels, which Qt's font property cannot hold. Set
    // on the client area, it reaches every control there that does not set
    // its own; the menu bar and the status bar keep the desktop's.
    const QVariant pixels = property("fontPixelSize");
    if (pixels.isValid()) {
        QWidget* client = centralWidget() ? centralWidget() : static_cast<QWidget*>(this);
        QFont clientFont = client->font();
        const QVariant family = property("fontFamily");
        if (family.isValid()) clientFont.setFamily(family.toString());
        clientFont.setBold(property("fontBold").toBool());
        clientFont.setPixelSize(pixels.toInt());
        client->setFont(clientFont);
    }

    const QVariant help = property("helpContext");
    if (help.isValid()) m_helpContext = help.toInt();

    const auto applyGlyph = [images](QAction* action) {
        const QVariant index = action->property("imageIndex");
        if (index.isValid() && images) SetImageIndex(action, *images, index.toInt());
        const QVariant glyph = action->property("glyph");
        if (glyph.isValid()) action->setIcon(QIcon(glyph.toString()));
    };
    for (QAction* action : findChildren<QAction*>()) applyGlyph(action);
    for (QMenu* menu : findChildren<QMenu*>()) {
        QAction* action = menu->menuAction();
        for (const char* name : {"imageIndex", "glyph"}) {
            const QVariant value = menu->property(name);
            if (value.isValid()) action->setProperty(name, value);
        }
        applyGlyph(action);
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const QVariant glyph = button->property("glyph");
        if (glyph.isValid()) button->setIcon(QIcon(glyph.toString()));
        if (button->isDefault()) SetDefaultButton(button);
    }

    const QVariant width = property("clientWidth");
    const QVariant height = property("clientHeight");
    if (width.isValid() && height.isValid()) {
        SetClientSize(width.toInt(), height.toInt(), property("borderWidth").toInt());
    }
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        Application().FormActivated(this);
    }
    if (m_centring && event->type() == QEvent::Move && frameGeometry() != geometry()) {
        m_centring = false;
        if (FrameMargins(*this) != m_assumedFrame) Centre();
    }
    return QMainWindow::event(event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Enter that no control of the window took comes here.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A button with the focus, of whatever kind, answers Enter as it
        // answers Space: once, however long the key is held.
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        if (focused && focused->isEnabled() && focused->isVisible()) {
            if (!event->isAutoRepeat()) focused->click();
            event->accept();
            return;
        }
        if (PressDefaultButton()) {
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TForm::contextMenuEvent(QContextMenuEvent* event) {
    // Comes from any control that has no menu of its own, the menu bar too.
    QWidget* menuBar = menuWidget();
    const bool overMenuBar =
        menuBar && menuBar->isVisible() && menuBar->geometry().contains(event->pos());
    if (!m_popupMenu || overMenuBar) {
        event->ignore();
        return;
    }
    m_popupMenu->popup(event->globalPos());
    event->accept();
}

void TForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) emit Shown();
}

void TForm::hideEvent(QHideEvent* event) {
    m_centring = false;
    if (!event->spontaneous()) m_lastPos = pos();
    QMainWindow::hideEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (m_modalLoop) {
        // The close box of a modal window cancels it; the loop hides it.
        event->ignore();
        SetModalResult(2);
        return;
    }
    if (OnClose) {
        const bool mustEnd = Application().MainForm() == this && Application().EndRequested();
        try {
            OnClose();
        } catch (const std::exception& error) {
            if (!mustEnd) {
                event->ignore();
                HandleException(error);
                return;
            }
            ReportOnStderr(QString::fromUtf8(error.what()));
        } catch (...) {
            if (!mustEnd) {
                event->ignore();
                HandleUnknownException();
                return;
            }
            ReportOnStderr(QStringLiteral("An unexpected error occurred"));
        }
    }
    event->accept();
    if (Application().MainForm() == this) Application().Terminate();
}

} // namespace platform
