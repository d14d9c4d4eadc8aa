#pragma once

// Drawing of the program's pictures. Everything here runs once, at build
// time, inside the make_pictures tool; the program itself only loads the
// finished files from its resources.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

namespace art {

/// The one palette shared by every picture: flat fills, each with a darker
/// shade of the same hue as its outline.
namespace colour {
inline const QColor ink{0x2b, 0x3a, 0x55};
inline const QColor blue{0x2f, 0x80, 0xd0};
inline const QColor blueDark{0x1c, 0x55, 0x96};
inline const QColor blueLight{0xc4, 0xde, 0xf6};
inline const QColor paper{0xff, 0xff, 0xff};
inline const QColor paperEdge{0x6e, 0x7c, 0x91};
inline const QColor rule{0xa9, 0xb6, 0xc8};
inline const QColor grey{0xa3, 0xae, 0xbd};
inline const QColor greyDark{0x56, 0x62, 0x75};
inline const QColor amber{0xf4, 0xa8, 0x1d};
inline const QColor amberDark{0xaf, 0x6c, 0x00};
inline const QColor yellow{0xff, 0xd8, 0x3d};
inline const QColor red{0xdc, 0x4a, 0x3c};
inline const QColor redDark{0x9c, 0x2a, 0x20};
inline const QColor green{0x34, 0xa8, 0x53};
inline const QColor greenDark{0x1d, 0x74, 0x36};
inline const QColor wood{0xbe, 0x7e, 0x44};
inline const QColor woodDark{0x7d, 0x4b, 0x1f};
inline const QColor teal{0x1f, 0x9e, 0xb5};
inline const QColor navy{0x15, 0x2f, 0x66};
} // namespace colour

/// Number of glyphs in the menu image list.
inline constexpr int glyphCount = 25;
/// Side of one glyph, and of every small button picture, in pixels.
inline constexpr int glyphSide = 16;

/// Bold sans-serif face of the given pixel size: Liberation Sans, or the
/// closest face fontconfig offers when it is missing.
QFont boldFont(qreal pixelSize);

/// A transparent ARGB canvas.
QImage blankImage(int width, int height);

/// The image list of the menus: glyphCount glyphs of glyphSide pixels side
/// by side on a transparent background.
QImage glyphStrip();

/// Pictures of their own for menu items and buttons, glyphSide square.
QImage textPicture();
QImage morsePicture();
QImage reversePicture();
QImage printerPicture();
QImage translatePicture();
QImage okPicture();

/// A greyed copy of a picture, for the disabled state of a button.
QImage greyed(const QImage& picture);

/// The program's 466 x 95 logo, drawn in full colour.
QImage logoPicture();

/// Reduces a picture to at most 256 colours chosen from the picture itself.
QImage toIndexed8(const QImage& picture);

/// The 64 x 64 window icon.
QImage windowIcon();

/// Side of the link cursor, in pixels, and its hot spot (the fingertip).
inline constexpr int linkCursorSide = 32;
inline constexpr QPoint linkCursorHotSpot{5, 0};

/// The link cursor: a white pointing hand with a black outline, index finger
/// up, on a transparent background; its hot spot rides along as the picture's
/// "HotSpot" text ("x,y").
QImage linkCursorPicture();

/// The About tab's glyph, glyphSide square: a yellow disc with a red
/// question mark.
QImage aboutGlyph();

} // namespace art
