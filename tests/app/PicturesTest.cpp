/*
 * Loads the program's pictures by their resource paths and checks their sizes and, for many of
 * them, transparency and colours pixel by pixel. A picture that cannot be loaded gives a null
 * image and fails at the size check, which stands before the pixel loops because they count on
 * those dimensions. The main function at the end sets Qt up without a display before the tests
 * run.
 */
#include "app/resources/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

// True when some pixel of the rectangle is not fully transparent.
bool DrawsSomething(const QImage& image, const QRect& rect) {
    // The bottom and right of a QRect are inclusive, hence <=: for QRect(16, 0, 16, 16) x runs
    // from 16 to 31.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

TEST(Pictures, GlyphStripHoldsTwentyFiveDrawnGlyphs) {
    const QImage strip(pictures::kGlyphs);
    ASSERT_EQ(strip.size(), QSize(400, 16));
    EXPECT_TRUE(strip.hasAlphaChannel());
    EXPECT_EQ(qAlpha(strip.pixel(0, 0)), 0) << "the background is transparent";
    for (int i = 0; i < 25; ++i) {
        // The strip of 400 pixels holds 25 cells of 16; the last, i = 24, covers columns 384 to
        // 399.
        EXPECT_TRUE(DrawsSomething(strip, QRect(i * 16, 0, 16, 16))) << "glyph " << i;
    }
}

TEST(Pictures, SmallPicturesAreSixteenSquareAndDrawn) {
    for (const char* path :
         {pictures::kText, pictures::kMorse, pictures::kReverse, pictures::kPrint,
          pictures::kTranslate, pictures::kOk, pictures::kOkDisabled, pictures::kPrinter,
          pictures::kPrinterDisabled}) {
        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(16, 16)) << path;
        EXPECT_TRUE(DrawsSomething(image, image.rect())) << path;
    }
}

TEST(Pictures, DisabledTwinsAreGrey) {
    for (const char* path : {pictures::kOkDisabled, pictures::kPrinterDisabled}) {
        const QImage image(path);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() != 0) {
                    ASSERT_EQ(c.saturation(), 0) << path << " at " << x << "," << y;
                }
            }
    }
}

TEST(Pictures, LinkCursorIsABlackAndWhiteHandWithItsHotSpotAtTheFingertip) {
    const QImage cursor(pictures::kLinkCursor);
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    // Stored as text in the picture; it has to agree with the hot spot (5, 0) that the link
    // label's cursor reports.
    EXPECT_EQ(cursor.text(QStringLiteral("HotSpot")), QStringLiteral("5,0"));
    int black = 0;
    int white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = cursor.pixel(x, y);
            if (qAlpha(pixel) == 0) continue;
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            if (pixel == qRgba(0, 0, 0, 255))
                ++black;
            else if (pixel == qRgba(255, 255, 255, 255))
                ++white;
            else
                FAIL() << "neither black nor white at " << x << "," << y;
        }
    EXPECT_GT(white, black) << "a white hand in a black outline";
    EXPECT_EQ(cursor.pixel(5, 0), qRgba(0, 0, 0, 255)) << "the fingertip is at the hot spot";
    EXPECT_EQ(qAlpha(cursor.pixel(4, 0)), 0);
    EXPECT_EQ(qAlpha(cursor.pixel(0, 0)), 0);
}

TEST(Pictures, AboutGlyphIsAYellowDiscWithARedMark) {
    const QImage glyph(pictures::kAbout);
    ASSERT_EQ(glyph.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0) << "round, not square";
    const auto hue = [&glyph](int x, int y) { return glyph.pixelColor(x, y).hsvHue(); };
    EXPECT_NEAR(hue(3, 8), 48, 12) << "yellow disc";
    bool red = false;
    for (int y = 3; y < 13; ++y)
        for (int x = 5; x < 11; ++x) {
            const int h = hue(x, y);
            // Hue is a circle of 360 degrees with red at 0, so red lies below 15 or above 345. A
            // pixel without colour has hue -1 and is dropped first, and the saturation limit
            // leaves out pale tints.
            if (h >= 0 && (h < 15 || h > 345) && glyph.pixelColor(x, y).saturation() > 100)
                red = true;
        }
    EXPECT_TRUE(red) << "a red question mark";
}

TEST(Pictures, LogoIsAnIndexedBitmapOf466By95) {
    const QImage logo(pictures::kLogo);
    EXPECT_EQ(logo.size(), QSize(466, 95));
    EXPECT_EQ(logo.format(), QImage::Format_Indexed8);
    EXPECT_LE(logo.colorCount(), 256);

    QFile file(pictures::kLogo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In a BMP the 14-byte file header is followed by the info header, whose bit count begins at
    // byte 28; 30 bytes reach just past it. The header is read because a smaller depth can load as
    // Indexed8 too.
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_TRUE(header.startsWith("BM"));
    EXPECT_EQ(header[28], 8) << "bits per pixel";
}

TEST(Pictures, QuizGlyphsHoldANormalImageAndItsGreyTwinInSixteenColours) {
    for (const char* path :
         {pictures::kQuizGenerate, pictures::kQuizHear, pictures::kQuizCode, pictures::kQuizText}) {
        const QImage bitmap(path);
        ASSERT_EQ(bitmap.size(), QSize(32, 16)) << path;
        EXPECT_TRUE(DrawsSomething(bitmap, QRect(0, 0, 16, 16))) << path;
        EXPECT_TRUE(DrawsSomething(bitmap, QRect(16, 0, 16, 16))) << path;
        std::set<QRgb> colours;
        bool colourful = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor c = bitmap.pixelColor(x, y);
                colours.insert(c.rgba());
                if (c.alpha() == 0) continue;
                // Columns 0 to 15 are the normal image, where one coloured pixel is enough; 16 to
                // 31 are the twin, where each visible pixel must be grey.
                if (x < 16)
                    colourful = colourful || c.saturation() > 0;
                else
                    ASSERT_EQ(c.saturation(), 0) << path << " at " << x << "," << y;
            }
        EXPECT_TRUE(colourful) << path;
        EXPECT_LE(colours.size(), 16u) << path;
    }
}

TEST(Pictures, WindowIconIsSixtyFourSquare) {
    EXPECT_EQ(QImage(pictures::kWindowIcon).size(), QSize(64, 64));
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is built, so it must be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
