#pragma once

// The program's pictures, compiled into its resources by the app_pictures
// library. Paths are resource paths, ready for QImage, QPixmap and QIcon.

#include <QPixmap>

namespace pictures {

/// The menus' image list: 25 glyphs of 16 x 16 pixels side by side.
inline constexpr const char* glyphs = ":/pictures/glyphs.png";
/// Pictures of their own for the Edit menu's "Text" and "Morse" submenus,
/// for Reverse translation way and for Print, 16 x 16 each.
inline constexpr const char* text = ":/pictures/text.png";
inline constexpr const char* morse = ":/pictures/morse.png";
inline constexpr const char* reverse = ":/pictures/reverse.png";
inline constexpr const char* print = ":/pictures/print.png";
/// The Translate button's glyph, 16 x 16.
inline constexpr const char* translate = ":/pictures/translate.png";
/// The settings dialog's Ok glyph and the print dialog's printer, 16 x 16,
/// each with a greyed twin for the disabled button.
inline constexpr const char* ok = ":/pictures/ok.png";
inline constexpr const char* okDisabled = ":/pictures/ok-disabled.png";
inline constexpr const char* printer = ":/pictures/printer.png";
inline constexpr const char* printerDisabled = ":/pictures/printer-disabled.png";
/// The logo of the splash and the About box: 466 x 95, 256-colour palette.
inline constexpr const char* logo = ":/pictures/logo.bmp";
/// The 64 x 64 window icon.
inline constexpr const char* windowIcon = ":/pictures/tiravo.png";
/// The link cursor "URLCURSOR_1": 32 x 32, black, white and transparent
/// pixels, its hot spot in the picture's "HotSpot" text.
inline constexpr const char* linkCursor = ":/pictures/URLCURSOR_1.png";
/// The About tab's glyph, 16 x 16.
inline constexpr const char* about = ":/pictures/about.png";

/// Number of glyphs in the image list.
inline constexpr int glyphCount = 25;

/// Glyph `index` of the image list, 16 x 16; a null pixmap for an index
/// outside 0 to glyphCount - 1.
QPixmap glyph(int index);

} // namespace pictures
