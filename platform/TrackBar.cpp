#include "platform/TrackBar.h"

namespace platform {

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // A page is two steps, as the keyboard's Page Up and Page Down move it.
    setPageStep(2);
    setTickInterval(1);
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, &TTrackBar::Change);
}

void TTrackBar::SetHint(const QString& hint) {
    m_hint = hint;
    UpdateToolTip();
}

void TTrackBar::SetShowHint(bool show) {
    m_showHint = show;
    UpdateToolTip();
}

void TTrackBar::UpdateToolTip() { setToolTip(m_showHint ? m_hint : QString()); }

} // namespace platform
