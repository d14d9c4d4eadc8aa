#include "platform/Memo.h"

#include "platform/Form.h"
#include "platform/Strings.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace platform {
namespace {

// QPlainTextEdit holds a line break as U+2029 in its selection and as '\n'
// in its plain text; a document position counts one per UTF-16 unit.
bool IsBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QLatin1Char('\n'); }

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // The vertical scroll value is the number of the top line. When a line
    // is taller than the viewport, Qt lets the view scroll past the last
    // one, which leaves the field blank; the last line is as far as it goes.
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int minimum, int maximum) {
        const int last = std::max(0, document()->lineCount() - 1);
        if (maximum > last) bar->setRange(minimum, std::max(minimum, last));
    });
}

std::string TMemo::Text() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToStd(text);
}

void TMemo::SetText(std::string_view text) {
    if (Text() == text) return;
    QString plain = ToQt(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
    m_asked = {};
    // A new text is shown from its beginning.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

int TMemo::ToTextIndex(int position) const {
    const QString text = toPlainText();
    int index = 0;
    for (int i = 0; i < position && i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate()) continue; // one character, two units
        index += IsBreak(text.at(i)) ? 2 : 1;
    }
    return index;
}

int TMemo::ToPosition(int index) const {
    const QString text = toPlainText();
    int position = 0;
    int counted = 0;
    while (position < text.size() && counted < index) {
        const QChar c = text.at(position);
        const int width = IsBreak(c) ? 2 : 1;
        if (counted + width > index) break; // between the CR and the LF
        counted += width;
        position += c.isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    }
    return position;
}

int TMemo::SelStart() const { return ToTextIndex(textCursor().selectionStart()); }

void TMemo::SetSelStart(int start) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToPosition(std::max(0, start)));
    setTextCursor(cursor);
}

int TMemo::SelLength() const {
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() == m_asked.anchor && cursor.position() == m_asked.position) {
        return m_asked.length;
    }
    return ToTextIndex(cursor.selectionEnd()) - ToTextIndex(cursor.selectionStart());
}

void TMemo::SetSelLength(int length) {
    const int start = SelStart();
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToPosition(start));
    cursor.setPosition(ToPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_asked = {cursor.anchor(), cursor.position(), std::max(0, length)};
    ensureCursorVisible();
}

void TMemo::Update() { viewport()->repaint(); }

void TMemo::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !m_wantReturns) {
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            // Typed, so a read-only field takes no line either.
            if (!isReadOnly()) insertPlainText(QStringLiteral("\n"));
            event->accept();
            return;
        }
        if (auto* form = qobject_cast<TForm*>(window())) form->PressDefaultButton();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace platform
