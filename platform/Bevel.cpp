/*
 * Paints a two-pixel line, one dark and one light, along the edge that the shape string names;
 * setting the shape schedules a repaint.
 */
#include "platform/Bevel.h"

#include <QPainter>

namespace platform {

TBevel::TBevel(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to whatever lies beneath the bevel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(const QString& shape) {
    m_shape = shape;
    update();
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // The last pixel column: at width 10 it is 9, so a right line has its shadow at x = 8 and its
    // light at x = 9.
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Two lines side by side: the shadow first, the light inside it.
    const auto line = [&](QPoint from, QPoint to, QPoint step) {
        painter.setPen(shadow);
        painter.drawLine(from, to);
        painter.setPen(light);
        painter.drawLine(from + step, to + step);
    };
    if (m_shape == QLatin1String("bsRightLine")) {
        line({right - 1, 0}, {right - 1, bottom}, {1, 0});
    } else if (m_shape == QLatin1String("bsTopLine")) {
        line({0, 0}, {right, 0}, {0, 1});
    } else if (m_shape == QLatin1String("bsBottomLine")) {
        line({0, bottom - 1}, {right, bottom - 1}, {0, 1});
    } else {
        // Also reached by any unrecognised shape string.
        line({0, 0}, {0, bottom}, {1, 0});
    }
}

} // namespace platform
