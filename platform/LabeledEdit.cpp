/*
 * A line edit that keeps a separate label beside it. The label is a sibling, not a child, so the
 * edit's event handlers must pass on each move, resize, reparenting and change of visibility or
 * enabled state.
 */
#include "platform/LabeledEdit.h"

#include "platform/Strings.h"

#include <QEvent>
#include <QLabel>

namespace platform {

TLabeledEdit::TLabeledEdit(QWidget* parent) : QLineEdit(parent), m_label(new QLabel(parent)) {
    m_label->setBuddy(this);
    m_label->setTextFormat(Qt::PlainText);
}

// The parent owns the label too; if it has already deleted it, the QPointer is null and the delete
// does nothing.
TLabeledEdit::~TLabeledEdit() { delete m_label.data(); }

std::string TLabeledEdit::Text() const { return ToStd(text()); }

void TLabeledEdit::SetText(std::string_view text) { setText(ToQt(text)); }

QString TLabeledEdit::LabelCaption() const { return m_label->text(); }

void TLabeledEdit::SetLabelCaption(const QString& caption) {
    m_label->setText(caption);
    m_label->adjustSize();
    PlaceLabel();
}

void TLabeledEdit::PlaceLabel() {
    if (!m_label) return;
    m_label->adjustSize();
    const QSize size = m_label->size();
    // With the edit at (100, 20), 24 high, and a 40 x 16 label, this gives (57, 24).
    m_label->move(x() - kLabelSpacing - size.width(), y() + (height() - size.height()) / 2);
}

bool TLabeledEdit::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && m_label) {
        m_label->setParent(parentWidget());
        // setParent hides a widget, so the label's visibility has to be set again.
        m_label->setVisible(isVisible());
        PlaceLabel();
    }
    if (event->type() == QEvent::EnabledChange && m_label) m_label->setEnabled(isEnabled());
    return QLineEdit::event(event);
}

void TLabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    PlaceLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceLabel();
}

void TLabeledEdit::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (m_label) m_label->show();
}

void TLabeledEdit::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    // Hidden because the window is: the label goes with the window by itself.
    if (m_label && isHidden()) m_label->hide();
}

} // namespace platform
