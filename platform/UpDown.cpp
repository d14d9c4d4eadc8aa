/*
 * Steps a bounded 16-bit number with two arrow buttons or the arrow keys of an associated edit. A
 * click or key press goes to Step, which reads the position from the edit's text, adds the
 * direction, and has Store write the result to the field and the edit. The edit is held through a
 * weak pointer and looked up by name while that is null, so the two widgets may be created in
 * either order. Each setter keeps m_min <= m_position <= m_max.
 */
#include "platform/UpDown.h"

#include "platform/RunTime.h"
#include "platform/Strings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

// Clamps instead of cutting off bits: 40000 becomes 32767, where a bare cast would give -25536.
std::int16_t To16(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setAutoRepeat(true);
        // Without a focus policy, a click on an arrow leaves the keyboard focus in the edit.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

void TUpDown::resizeEvent(QResizeEvent*) {
    // The lower arrow takes the odd pixel: a height of 21 is split into 10 and 11.
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper, width(), height() - upper);
}

QLineEdit* TUpDown::Associate() const {
    // Even a const read such as Position can thus attach an edit. The pointer turns null when the
    // edit is destroyed, and the next call searches by name again.
    if (!m_associate) const_cast<TUpDown*>(this)->FindAssociate();
    return m_associate;
}

void TUpDown::Attach(QLineEdit* edit) {
    if (m_associate) m_associate->removeEventFilter(this);
    m_associate = edit;
    if (edit) edit->installEventFilter(this);
}

void TUpDown::FindAssociate() {
    // Found by name, the edit keeps the text it has: the user may have typed it.
    if (m_associateName.isEmpty()) return;
    if (QLineEdit* edit = window()->findChild<QLineEdit*>(m_associateName)) Attach(edit);
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    Attach(edit);
    if (edit) {
        m_associateName = edit->objectName();
        edit->setText(ToQt(IntToStr(m_position)));
    }
}

void TUpDown::SetAssociateName(const QString& name) {
    Attach(nullptr);
    m_associateName = name;
    FindAssociate();
}

void TUpDown::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_associate) FindAssociate();
}

int TUpDown::CurrentPosition() const {
    if (QLineEdit* edit = Associate()) {
        try {
            const long long typed = StrToInt(ToStd(edit->text()));
            // The text is parsed as long long and then clamped, so "100000" with a maximum of 100
            // counts as 100.
            return std::clamp<long long>(typed, m_min, m_max);
        } catch (const std::invalid_argument&) {
            // Not a number: the last position stands.
        }
    }
    return m_position;
}

int TUpDown::Position() const { return CurrentPosition(); }

void TUpDown::Store(int position) {
    m_position = To16(std::clamp<int>(position, m_min, m_max));
    if (QLineEdit* edit = Associate()) edit->setText(ToQt(IntToStr(m_position)));
}

// Emits no Changed; only Step does.
void TUpDown::SetPosition(int position) { Store(position); }

void TUpDown::SetMin(int min) {
    m_min = To16(min);
    // A limit set past the other end drags that end along: with 0..100, SetMin(150) gives 150..150
    // and position 150. The edit's text is not rewritten here.
    if (m_max < m_min) m_max = m_min;
    m_position = To16(std::clamp<int>(m_position, m_min, m_max));
}

void TUpDown::SetMax(int max) {
    m_max = To16(max);
    if (m_min > m_max) m_min = m_max;
    m_position = To16(std::clamp<int>(m_position, m_min, m_max));
}

void TUpDown::Step(int direction) {
    const int from = CurrentPosition();
    int to = from + direction;
    // With 0..100 and wrapping on, 100 + 1 goes to 0 and 0 - 1 goes to 100.
    if (to > m_max) to = m_wrap ? m_min : m_max;
    if (to < m_min) to = m_wrap ? m_max : m_min;
    Store(to);
    // Emitted after Store, so a handler reads the new position. At an end without wrapping, Store
    // still rewrites the edit, as from "500" to "100", but nothing is emitted.
    if (to != from) emit Changed();
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the edit sends other events while it is being
    // destroyed, when it is no longer an edit to compare with.
    if (event->type() == QEvent::KeyPress && watched == m_associate.data() && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
