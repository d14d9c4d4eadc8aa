/*
 * Draws two pictures for the About window: the link cursor, copied pixel by pixel from a character
 * map, and a question mark on a disc, painted as vector shapes. Both start from a transparent
 * canvas, so whatever is not drawn stays see-through.
 */
#include "app/resources/Art.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <string_view>

namespace art {

namespace {

using namespace colour;

// The link cursor, pixel by pixel: 'X' black, 'o' white, anything else
// transparent. The tip of the index finger is the top row; rows shorter than
// the cursor are padded with transparent pixels.
constexpr std::array<const char*, 22> kHand = {
    ".....XX",           "....XooX",          "....XooX",          "....XooX",
    "....XooX",          "....XooXXX",        "....XooXooXXX",     "....XooXooXooXX",
    "....XooXooXooXoX",  ".XX.XooXooXooXooX", "XooXXooooooooXooX", "XoooXoooooooooooX",
    ".XooXoooooooooooX", "..XoXoooooooooooX", "..XooooooooooooX",  "...XoooooooooooX",
    "...XooooooooooX",   "....XoooooooooX",   "....XooooooooX",    ".....XooooooX",
    ".....XooooooX",     ".....XXXXXXXX",
};

} // namespace

QImage LinkCursorPicture() {
    QImage image = BlankImage(kLinkCursorSide, kLinkCursorSide);
    for (int y = 0; y < static_cast<int>(kHand.size()); ++y) {
        const std::string_view row = kHand[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == 'X') image.setPixel(x, y, qRgba(0, 0, 0, 255));
            if (c == 'o') image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    }
    // The top row of `kHand` has its black pixels at x 5 and 6, so the hot spot 5,0 lies on the
    // fingertip. Reshaping the hand means moving `kLinkCursorHotSpot` with it.
    image.setText(QStringLiteral("HotSpot"),
                  QStringLiteral("%1,%2").arg(kLinkCursorHotSpot.x()).arg(kLinkCursorHotSpot.y()));
    return image;
}

QImage AboutGlyph() {
    QImage image = BlankImage(kGlyphSide, kGlyphSide);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kYellow);
    p.setPen(QPen(kAmberDark, 1.0));
    // The one-pixel outline straddles this edge, so a disc from 0.5 to 15.5 fills 0 to 16 exactly.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));

    QPainterPath mark;
    mark.addText(0, 0, BoldFont(13), QStringLiteral("?"));
    // Centring uses the box of the drawn shape, not the font's line metrics, which would leave the
    // mark off centre.
    const QRectF box = mark.boundingRect();
    p.setPen(QPen(kRedDark, 0.5));
    p.setBrush(kRed);
    p.drawPath(mark.translated(QPointF(8, 8) - box.center()));
    return image;
}

} // namespace art
