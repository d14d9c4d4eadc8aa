/*
 * Draws a push button whose glyph and caption stand a settable distance apart. The style still
 * supplies the frame, the contents area and the focus rectangle, while paintEvent places glyph and
 * caption itself. The size hint is corrected by the same spacing, so layout and painting agree.
 */
#include "platform/BitBtn.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace platform {
namespace {

// What Qt's styles put between a push button's icon and its text.
constexpr int kStyleSpacing = 4;

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {}

void TBitBtn::SetSpacing(int spacing) {
    m_spacing = std::max(0, spacing);
    updateGeometry();
    update();
}

QSize TBitBtn::sizeHint() const {
    QSize size = QPushButton::sizeHint();
    // The style's hint already counts its own gap, so only the difference is added: a spacing of
    // 10 widens the button by 6, a spacing of 0 narrows it by 4.
    if (!icon().isNull() && !text().isEmpty()) size.rwidth() += m_spacing - kStyleSpacing;
    return size;
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // The frame as the style draws it, the glyph and the caption laid out here.
    QStyleOptionButton bevel = option;
    // Only the copy is emptied; the full option is still needed below to measure and draw the
    // contents.
    bevel.text.clear();
    bevel.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, bevel);

    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // A pressed or checked button moves its contents by the style's shift, as the style's own
    // buttons do.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const bool hasGlyph = !option.icon.isNull();
    const QSize glyph = hasGlyph ? option.iconSize : QSize();
    const int captionWidth =
        option.text.isEmpty() ? 0
                              : option.fontMetrics.size(Qt::TextShowMnemonic, option.text).width();
    // Example: with contents 100 wide, a 16-pixel glyph, a gap of 4 and a 40-pixel caption, total
    // is 60, so the glyph starts 20 pixels from the left and the caption 40.
    const int gap = hasGlyph && captionWidth > 0 ? m_spacing : 0;
    const int total = glyph.width() + gap + captionWidth;
    int x = contents.left() + (contents.width() - total) / 2;

    if (hasGlyph) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = option.icon.pixmap(glyph, devicePixelRatio(), mode);
        const int y = contents.top() + (contents.height() - glyph.height()) / 2;
        painter.drawPixmap(QRect(QPoint(x, y), glyph), pixmap);
        x += glyph.width() + gap;
    }
    if (captionWidth > 0) {
        const QRect caption(x, contents.top(), captionWidth, contents.height());
        style()->drawItemText(&painter, caption,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                              option.palette, isEnabled(), option.text, QPalette::ButtonText);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the common part of the option, such as state and palette; the rectangle is
        // replaced next.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace platform
