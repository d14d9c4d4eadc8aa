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
inline const QColor kInk{0x2b, 0x3a, 0x55};
inline const QColor kBlue{0x2f, 0x80, 0xd0};
inline const QColor kBlueDark{0x1c, 0x55, 0x96};
inline const QColor kBlueLight{0xc4, 0xde, 0xf6};
inline const QColor kPaper{0xff, 0xff, 0xff};
inline const QColor kPaperEdge{0x6e, 0x7c, 0x91};
inline const QColor kRule{0xa9, 0xb6, 0xc8};
inline const QColor kGrey{0xa3, 0xae, 0xbd};
inline const QColor kGreyDark{0x56, 0x62, 0x75};
inline const QColor kAmber{0xf4, 0xa8, 0x1d};
inline const QColor kAmberDark{0xaf, 0x6c, 0x00};
inline const QColor kYellow{0xff, 0xd8, 0x3d};
inline const QColor kRed{0xdc, 0x4a, 0x3c};
inline const QColor kRedDark{0x9c, 0x2a, 0x20};
inline const QColor kGreen{0x34, 0xa8, 0x53};
inline const QColor kGreenDark{0x1d, 0x74, 0x36};
inline const QColor kWood{0xbe, 0x7e, 0x44};
inline const QColor kWoodDark{0x7d, 0x4b, 0x1f};
inline const QColor kTeal{0x1f, 0x9e, 0xb5};
inline const QColor kNavy{0x15, 0x2f, 0x66};
} // namespace colour

/// Number of glyphs in the menu image list.
inline constexpr int kGlyphCount = 25;
/// Side of one glyph, and of every small button picture, in pixels.
inline constexpr int kGlyphSide = 16;

/// Bold sans-serif face of the given pixel size: Liberation Sans, or the
/// closest face fontconfig offers when it is missing.
QFont BoldFont(qreal pixelSize);

/// A transparent ARGB canvas.
QImage BlankImage(int width, int height);

/// The image list of the menus: kGlyphCount glyphs of kGlyphSide pixels side
/// by side on a transparent background.
QImage GlyphStrip();

/// Pictures of their own for menu items and buttons, kGlyphSide square.
QImage TextPicture();
QImage MorsePicture();
QImage ReversePicture();
QImage PrinterPicture();
QImage TranslatePicture();
QImage OkPicture();

/// A greyed copy of a picture, for the disabled state of a button.
QImage Greyed(const QImage& picture);

/// The program's 466 x 95 logo, drawn in full colour.
QImage LogoPicture();

/// Reduces a picture to at most 256 colours chosen from the picture itself.
QImage ToIndexed8(const QImage& picture);

/// The 64 x 64 window icon.
QImage WindowIcon();

/// Side of the link cursor, in pixels, and its hot spot (the fingertip).
inline constexpr int kLinkCursorSide = 32;
inline constexpr QPoint kLinkCursorHotSpot{5, 0};

/// The link cursor: a white pointing hand with a black outline, index finger
/// up, on a transparent background; its hot spot rides along as the picture's
/// "HotSpot" text ("x,y").
QImage LinkCursorPicture();

/// The About tab's glyph, kGlyphSide square: a yellow disc with a red
/// question mark.
QImage AboutGlyph();

/// The quiz window's button glyphs: 32 x 16 bitmaps of at most 16 colours,
/// each the 16 x 16 image of the enabled button beside its greyed twin.
QImage QuizGeneratePicture();
QImage QuizHearPicture();
QImage QuizCodePicture();
QImage QuizTextPicture();

} // namespace art
