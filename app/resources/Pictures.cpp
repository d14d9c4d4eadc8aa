/*
 * Cuts square glyphs from a strip loaded once; an index out of range gives a null pixmap.
 */
#include "app/resources/Pictures.h"

namespace pictures {

QPixmap glyph(int index) {
    if (index < 0 || index >= glyphCount) return {};
    static const QPixmap strip(glyphs);
    const int side = strip.height();
    return strip.copy(index * side, 0, side, side);
}

} // namespace pictures
