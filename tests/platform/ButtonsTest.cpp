/*
 * Checks the caption, glyph, keyboard and group behaviour of two button classes on real Qt
 * widgets. Input is simulated with QTest, and results are read back through the buttons' own
 * accessors and through the QToolButton-style text, icon and size hint. Clicks are counted by
 * signal spies or a connected lambda, which lets the tests tell a user's click from a state set by
 * code.
 */
#include "platform/Buttons.h"
#include "platform/Form.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace platform;

// CR, LF and either pair of the two count as one break, paired from the left: "a\n\r\n\rb" holds
// two LF CR pairs and so gives two breaks, not three.
TEST(Buttons, EachLineBreakOfACaptionStartsOneLine) {
    struct {
        QString caption;
        QString lines;
    } cases[] = {
        {QStringLiteral("Show the \n\roriginal text"), QStringLiteral("Show the \noriginal text")},
        {QStringLiteral("Hear the \r\nMorse code"), QStringLiteral("Hear the \nMorse code")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a\n\nb")},
        {QStringLiteral("a\n\r\n\rb"), QStringLiteral("a\n\nb")},
        {QStringLiteral("a\rb\n"), QStringLiteral("a\nb\n")},
        {QStringLiteral("Generate"), QStringLiteral("Generate")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionLines(c.caption), c.lines) << c.caption.toStdString();

    TGlyphButton button;
    button.SetCaption(QStringLiteral("Show the \n\roriginal text"));
    // Caption() gives back the string exactly as set; only the text Qt draws has its breaks
    // normalised.
    EXPECT_EQ(button.Caption(), QStringLiteral("Show the \n\roriginal text"));
    EXPECT_EQ(button.text(), QStringLiteral("Show the \noriginal text"));
    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Two lines: the button asks for more height than one line of its font.
    const int oneLine = button.fontMetrics().height();
    EXPECT_GE(button.sizeHint().height(), 2 * oneLine);
}

TEST(Buttons, AFocusedButtonIsPressedBySpaceEnterAndReturn) {
    TForm window;
    auto* button = new TGlyphButton(&window);
    window.setCentralWidget(button);
    window.show();
    // Focus takes effect only in an active window, and activation arrives asynchronously, so the
    // test has to wait before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicks(button, &TGlyphButton::Click);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(clicks.count(), 3);
}

TEST(Buttons, AGlyphOfTwoImagesGivesTheNormalAndTheDisabledLook) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two 16x16 images side by side: columns 0 to 15 are red for the normal look, 16 to 31 gray
    // for the disabled one.
    QImage bitmap(32, 16, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) bitmap.setPixelColor(x, y, Qt::gray);
    const QString path = dir.filePath(QStringLiteral("glyph.png"));
    ASSERT_TRUE(bitmap.save(path));

    TGlyphButton button;
    button.SetNumGlyphs(2);
    button.SetGlyph(path);
    const QIcon icon = button.icon();
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Disabled).toImage().pixelColor(8, 8), QColor(Qt::gray));
    // A 32x32 request still gets 16x16: the strip was cut in two, and the icon is not scaled up.
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_TRUE(GlyphIcon(dir.filePath(QStringLiteral("missing.png")), 2).isNull());
}

TEST(SpeedButton, ToggleIsFlippedBeforeItsClickAndGroupsStayExclusive) {
    QWidget parent;
    auto* toggle = new TSpeedButton(&parent);
    toggle->SetGroupIndex(7);
    toggle->SetAllowAllUp(true);
    std::vector<bool> seen;
    // Records the state as the handler sees it, so true then false proves the flip comes before
    // the signal.
    QObject::connect(toggle, &TSpeedButton::Click, [&] { seen.push_back(toggle->Down()); });
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(toggle->focusPolicy(), Qt::NoFocus);

    // Without AllowAllUp the down button stays down; a sibling of its group
    // puts it up.
    auto* a = new TSpeedButton(&parent);
    auto* b = new TSpeedButton(&parent);
    a->SetGroupIndex(3);
    b->SetGroupIndex(3);
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_TRUE(a->Down());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    // Code cannot raise the last down button of a group either, unless all are allowed up.
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(toggle->Down()); // another group

    // Group 0: a plain button that never stays down; code sets no click.
    auto* plain = new TSpeedButton(&parent);
    QSignalSpy clicks(plain, &TSpeedButton::Click);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(clicks.count(), 1);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    toggle->SetDown(true);
    // Still the two mouse clicks: SetDown changes the state without firing Click.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(toggle->Down());
}

} // namespace
