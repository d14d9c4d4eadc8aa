#pragma once

// The program's pictures, compiled into its resources by the app_pictures
// library. Paths are resource paths, ready for QImage, QPixmap and QIcon.

namespace pictures {

/// The menus' image list: 25 glyphs of 16 x 16 pixels side by side.
inline constexpr const char* kGlyphs = ":/pictures/glyphs.png";
/// Pictures of their own for the Edit menu's "Text" and "Morse" submenus,
/// for Reverse translation way and for Print, 16 x 16 each.
inline constexpr const char* kText = ":/pictures/text.png";
inline constexpr const char* kMorse = ":/pictures/morse.png";
inline constexpr const char* kReverse = ":/pictures/reverse.png";
inline constexpr const char* kPrint = ":/pictures/print.png";
/// The Translate button's glyph, 16 x 16.
inline constexpr const char* kTranslate = ":/pictures/translate.png";
/// The settings dialog's Ok glyph and the print dialog's printer, 16 x 16,
/// each with a greyed twin for the disabled button.
inline constexpr const char* kOk = ":/pictures/ok.png";
inline constexpr const char* kOkDisabled = ":/pictures/ok-disabled.png";
inline constexpr const char* kPrinter = ":/pictures/printer.png";
inline constexpr const char* kPrinterDisabled = ":/pictures/printer-disabled.png";
/// The logo of the splash and the About box: 466 x 95, 256-colour palette.
inline constexpr const char* kLogo = ":/pictures/logo.bmp";
/// The 64 x 64 window icon.
inline constexpr const char* kWindowIcon = ":/pictures/tiravo.png";
/// The link cursor "URLCURSOR_1": 32 x 32, black, white and transparent
/// pixels, its hot spot in the picture's "HotSpot" text.
inline constexpr const char* kLinkCursor = ":/pictures/URLCURSOR_1.png";
/// The About tab's glyph, 16 x 16.
inline constexpr const char* kAbout = ":/pictures/about.png";
/// The quiz window's glyphs for Generate, Hear, the code toggle and the
/// sentence button: 32 x 16, the normal image beside the disabled one.
inline constexpr const char* kQuizGenerate = ":/pictures/quiz-generate.png";
inline constexpr const char* kQuizHear = ":/pictures/quiz-hear.png";
inline constexpr const char* kQuizCode = ":/pictures/quiz-code.png";
inline constexpr const char* kQuizText = ":/pictures/quiz-text.png";

} // namespace pictures
