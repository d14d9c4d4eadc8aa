#pragma once

#include <QProxyStyle>

class QMenuBar;

namespace platform {

/// A style that draws a menu bar item's glyph before its caption, instead of
/// the glyph alone.
class MenuBarGlyphStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

/// Gives `bar` a MenuBarGlyphStyle of its own over the application's style.
void UseMenuBarGlyphs(QMenuBar* bar);

} // namespace platform
