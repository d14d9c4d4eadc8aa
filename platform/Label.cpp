/*
 * A label that keeps its raw caption apart from the text it draws and turns mouse events into
 * overridable Click, MouseEnter and MouseLeave calls. The mouse handlers let QLabel process the
 * event first, then run those calls under Guarded, so an escaping exception ends in the error box
 * and not in Qt's event loop.
 */
#include "platform/Label.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

TCustomLabel::TCustomLabel(QWidget* parent) : QLabel(parent) {
    // Keeps markup in a caption from being interpreted as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
}

QString TCustomLabel::ShownText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies what follows it: "&File" gives "File" and "A&&B" gives "A&B".
        // A single '&' at the very end has nothing to mark and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

void TCustomLabel::SetCaption(const QString& caption) {
    m_caption = caption;
    setText(ShownText(caption));
    if (m_autoSize) adjustSize();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (m_autoSize) adjustSize();
}

void TCustomLabel::SetFontStyle(bool underline) {
    QFont own = QApplication::font();
    own.setUnderline(underline);
    own.setBold(false);
    own.setItalic(false);
    own.setStrikeOut(false);
    // Every attribute is the label's own: nothing comes from the window.
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
    m_ownFont = true;
    if (m_autoSize) adjustSize();
}

QColor TCustomLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TCustomLabel::SetFontColor(const QColor& colour) {
    // The comparison uses the effective colour, so when the inherited one already matches, the
    // label gets no palette entry of its own.
    if (FontColor() == colour) return;
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText, colour);
    setPalette(shades);
}

void TCustomLabel::Click() {
    if (OnClick) OnClick();
}

void TCustomLabel::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter();
}

void TCustomLabel::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave();
}

void TCustomLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    QLabel::mousePressEvent(event);
}

void TCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Decided before m_pressed is cleared below; a release outside the label ends the press
    // without a click.
    const bool click = event->button() == Qt::LeftButton && m_pressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) Guarded([this] { Click(); });
}

void TCustomLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: its release is no click.
    if (event->button() == Qt::LeftButton) m_pressed = false;
    event->accept();
}

void TCustomLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    Guarded([this] { MouseEnter(); });
}

void TCustomLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    Guarded([this] { MouseLeave(); });
}

} // namespace platform
