/*
 * Sets a menu bar item's icon and caption side by side, leaving other elements and items without
 * an icon to the base style. sizeFromContents reserves the width that drawControl later fills, so
 * both must work from the same gap and icon extent. UseMenuBarGlyphs puts the style on a single
 * bar.
 */
#include "platform/MenuBarGlyphStyle.h"

#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace platform {
namespace {

constexpr int kGlyphGap = 4;

} // namespace

void MenuBarGlyphStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !item || item->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style draws the item's background (and highlight); the glyph
    // and the caption are set side by side on it.
    QStyleOptionMenuItem background = *item;
    // With icon and text emptied in the copy, the base style paints only the background; rect and
    // state stay, so the highlight still follows the item.
    background.icon = QIcon();
    background.text.clear();
    QProxyStyle::drawControl(element, &background, painter, widget);

    const int extent = pixelMetric(PM_SmallIconSize, option, widget);
    const bool enabled = item->state & State_Enabled;
    const QRect glyph(item->rect.left() + kGlyphGap, item->rect.center().y() - extent / 2, extent,
                      extent);
    item->icon.paint(painter, glyph, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);

    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (!styleHint(SH_UnderlineShortcut, item, widget)) flags |= Qt::TextHideMnemonic;
    // The caption starts after a gap, the glyph and a second gap: with an extent of 16 that is 24
    // pixels from the left edge.
    const QRect caption = item->rect.adjusted(extent + 2 * kGlyphGap, 0, 0, 0);
    const bool selected = item->state & State_Selected;
    proxy()->drawItemText(painter, caption, flags, item->palette, enabled, item->text,
                          selected ? QPalette::HighlightedText : QPalette::ButtonText);
}

QSize MenuBarGlyphStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                          const QSize& size, const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuBarItem && item && !item->icon.isNull()) {
        // The base style sized the glyph alone; make room for the caption.
        const QSize caption = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        const int extent = pixelMetric(PM_SmallIconSize, option, widget);
        // Two gaps surround the glyph and two remain after the caption. A 40 pixel caption with a
        // 16 pixel glyph gives 40 + 16 + 16 = 72.
        result.setWidth(caption.width() + extent + 4 * kGlyphGap);
        result.setHeight(std::max(result.height(), std::max(caption.height(), extent) + 6));
    }
    return result;
}

void UseMenuBarGlyphs(QMenuBar* bar) {
    // The bar owns its style, which follows the application's style.
    auto* style = new MenuBarGlyphStyle();
    // QWidget::setStyle takes no ownership, so the parent is what deletes the style along with the
    // bar.
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace platform
