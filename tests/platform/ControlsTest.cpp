/*
 * Checks the platform controls through their own properties and through what Qt really shows:
 * selections, focus, drawn pixels and cursor shapes. Most tests set a property from code, read it
 * back, and then simulate a user's key or click where the two must differ. Tests that need focus
 * or drawing first show a form and wait for the window system. The cursor tests write a small
 * picture to a temporary directory, load it, and register it under a number that controls refer
 * to.
 */
#include "platform/BitBtn.h"
#include "platform/ComboBox.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "platform/RadioGroup.h"
#include "platform/Screen.h"
#include "platform/StatusBar.h"
#include "tests/support/Ink.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using namespace platform;

TEST(Memo, TextHoldsCrLfBetweenLines) {
    TMemo memo;
    memo.SetText("one\r\ntwo\nthree\rfour");
    // A lone LF and a lone CR are each read as a break and come back as CR LF.
    EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(memo.blockCount(), 4);
    memo.SetText("caf\xC3\xA9");
    EXPECT_EQ(memo.Text(), "caf\xC3\xA9");
}

TEST(Memo, SelectionCountsCharactersOfTheCrLfText) {
    TMemo memo;
    // Offsets in this text are '.' 0, '-' 1, CR 2, LF 3, 'é' 4 and '-' 5. The two UTF-8 bytes of
    // 'é' count as one character.
    memo.SetText(".-\r\n\xC3\xA9-");
    memo.SetSelStart(0);
    memo.SetSelLength(0);
    EXPECT_EQ(memo.SelStart(), 0);
    EXPECT_EQ(memo.SelLength(), 0);
    // '.', '-', CR, LF, 'é', '-': the selection grows one character at a time;
    // ending between CR and LF, it shows without the break but counts it.
    const QString expected[] = {".", ".-", ".-", ".-\u2029", ".-\u2029\u00e9", ".-\u2029\u00e9-"};
    const int lengths[] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        memo.SetSelLength(i + 1);
        EXPECT_EQ(memo.textCursor().selectedText(), expected[i]) << i;
        EXPECT_EQ(memo.SelLength(), lengths[i]) << i;
    }
    memo.SetSelStart(4);
    EXPECT_EQ(memo.SelStart(), 4);
    // Qt's document holds a break as one position where the memo's text has CR and LF, so offset 4
    // is document position 3.
    EXPECT_EQ(memo.textCursor().position(), 3);
}

TEST(Memo, EnterPressesTheDefaultButtonAndAddsNoLine) {
    TForm form;
    auto* memo = new TMemo(&form);
    auto* button = new QPushButton(&form);
    form.setCentralWidget(memo);
    form.SetDefaultButton(button);
    QSignalSpy clicks(button, &QPushButton::clicked);
    memo->SetText("SOS");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(memo->Text(), "SOS");
    // The caret must stand after the text for the new line to come out as "SOS\r\n". Ctrl+Return
    // still breaks the line, since only a plain Enter goes to the default button.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(memo->Text(), "SOS\r\n");
}

// Dark pixels in what the field's viewport draws: its text, its caret.
int DarkPixels(QWidget* widget) {
    // Grabbing the viewport alone keeps the frame and the scroll bars out of the count.
    const QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) ++dark;
        }
    }
    return dark;
}

// A field shows its text whatever the view did before: its text replaced
// after the caret went down a line or to the end, or the caret moved there.
// The lower field's line is taller than its viewport, so a view scrolled by
// one line would show nothing at all.
TEST(Memo, ViewAlwaysShowsTheText) {
    struct Field {
        const char* name;
        QString font;
        int height;
    } fields[] = {{"upper", QStringLiteral("font: bold 16px \"Arial\";"), 56},
                  {"lower", QStringLiteral("font: bold 32px \"Times New Roman\";"), 61}};
    for (const Field& field : fields) {
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Down), QKeySequence(Qt::CTRL | Qt::Key_End)}) {
            SCOPED_TRACE(std::string(field.name) + " " + key.toString().toStdString());
            TForm form;
            auto* memo = new TMemo(&form);
            form.setCentralWidget(memo);
            form.setFixedSize(560, field.height);
            memo->setStyleSheet(field.font);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            form.Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            memo->setFocus();
            memo->SetText("...\r\n---\r\n...");
            // Down leaves the caret on the second line, Ctrl+End on the third; the one-line text
            // set next has neither, so the view must return to its top.
            QTest::keySequence(memo, key);
            memo->SetText("MMM --- MMM");
            // Lets any scrolling or layout still queued take place before the view is measured.
            QApplication::processEvents();
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            EXPECT_GT(DarkPixels(memo->viewport()), 50);
            // The caret at the end of a longer text: its line stays in view.
            memo->SetText("MM\r\n--\r\nMMM ---");
            QTest::keySequence(memo, QKeySequence(Qt::CTRL | Qt::Key_End));
            QApplication::processEvents();
            // QPlainTextEdit scrolls vertically in lines, not pixels. With three blocks the value
            // may reach 2, which puts the last line at the top; anything beyond would leave the
            // viewport empty.
            EXPECT_LE(memo->verticalScrollBar()->value(), memo->blockCount() - 1);
            EXPECT_GT(DarkPixels(memo->viewport()), 50);
        }
    }
}

TEST(ComboBox, ItemIndexOutOfRangeChoosesNoneAndCodeFiresNoChange) {
    TComboBox combo;
    combo.addItems({QStringLiteral("  Normal Morse"), QStringLiteral("  Inverted Morse")});
    QSignalSpy changes(&combo, &TComboBox::Change);
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.ItemIndex(), 1);
    // There are two items, so 2 is the first index out of range. It clears the choice instead of
    // keeping item 1.
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(changes.count(), 0);
    // Starts from the first item so that Down has somewhere to go. The final count of 1 also shows
    // that this call fired nothing.
    combo.SetItemIndex(0);
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down); // a user's choice
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
}

// Unlike the combo box, an index too high chooses the last item: 9 becomes 3 with four items.
// Anything below -1 becomes -1, which means none chosen.
TEST(RadioGroup, ItemIndexClampsIntoMinusOneToCountMinusOne) {
    TRadioGroup group;
    group.SetItems({"/", "|", "\\", "space"});
    struct {
        int set;
        int got;
    } cases[] = {{3, 3}, {0, 0}, {9, 3}, {-1, -1}, {-5, -1}, {2, 2}};
    for (const auto& c : cases) {
        group.SetItemIndex(c.set);
        EXPECT_EQ(group.ItemIndex(), c.got) << c.set;
    }
    group.SetItemIndex(-1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(group.Button(i)->isChecked());
    group.Button(1)->click();
    EXPECT_EQ(group.ItemIndex(), 1);
}

TEST(RadioGroup, ItemCaptionRaisesTheListErrorOutsideTheItems) {
    TRadioGroup group;
    group.SetItems({"/", "|", "\\", "space"});
    EXPECT_EQ(group.ItemCaption(3), QStringLiteral("space"));
    EXPECT_EQ(group.ItemCaption(0), QStringLiteral("/"));
    // The two nearest indexes outside 0 to 3. A try block is used because the message, which names
    // the index, is checked as well as the type.
    for (int index : {-1, 4}) {
        try {
            group.ItemCaption(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const EListError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

// The group is one tab stop, at its chosen item: the window opens with the
// focus there, Tab leaves the group, Shift+Tab comes back to the chosen item,
// and the arrow keys move the choice along with the focus.
TEST(RadioGroup, FocusComesToTheChosenItem) {
    TForm form;
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);
    auto* group = new TRadioGroup(central);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->SetColumns(4);
    group->SetItems({"/", "|", "\\", "space"});
    group->SetItemIndex(3);
    auto* ok = new QPushButton(QStringLiteral("Ok"), central);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(group);
    layout->addWidget(ok);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), group->Button(3));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), group->Button(3));

    QTest::keyClick(group->Button(3), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), group->Button(2));
    EXPECT_EQ(group->ItemIndex(), 2);
    // Tab from an item in the middle must leave the group, not step to the next radio button.
    QTest::keyClick(group->Button(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);

    // Chosen from code, or none chosen: the stop follows.
    for (const auto& [index, stop] : {std::pair{1, 1}, std::pair{-1, 0}}) {
        group->SetItemIndex(index);
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
        // With no item chosen (-1) the first button takes the focus, so the group can still be
        // reached by keyboard.
        EXPECT_EQ(QApplication::focusWidget(), group->Button(stop)) << index;
        group->setFocus(); // focus given to the group itself
        EXPECT_EQ(QApplication::focusWidget(), group->Button(stop)) << index;
    }
}

// The blank columns between the first run of ink (the glyph) and the next.
int GapAfterGlyph(const std::vector<bool>& ink) {
    std::size_t x = 0;
    while (x < ink.size() && !ink[x]) ++x;
    while (x < ink.size() && ink[x]) ++x;
    int gap = 0;
    while (x < ink.size() && !ink[x]) ++x, ++gap;
    // Without a second run of ink there is no gap to measure; -1 then fails the caller's lower
    // bound.
    return x < ink.size() ? gap : -1;
}

TEST(BitBtn, GlyphStandsSpacingPixelsFromTheCaption) {
    QPixmap square(16, 16);
    square.fill(Qt::black);
    for (const int spacing : {4, 8}) {
        TBitBtn button;
        button.setStyleSheet(QStringLiteral("font: bold 12px \"Liberation Sans\";"));
        button.setText(QStringLiteral("Translate"));
        button.setIcon(QIcon(square));
        button.SetSpacing(spacing);
        button.resize(100, 30);
        const std::vector<bool> ink = InkColumns(&button);
        // The caption's first letter may begin a pixel inside its box.
        const int gap = GapAfterGlyph(ink);
        EXPECT_GE(gap, spacing) << spacing;
        EXPECT_LE(gap, spacing + 1) << spacing;
        // Glyph and caption are centred together.
        const auto first = std::find(ink.begin(), ink.end(), true) - ink.begin();
        // Turns the reverse search into a forward index: in 100 columns with the last ink at 79,
        // the reverse offset is 20 and 100 - 20 - 1 gives 79. With the first ink at 20 the sum is
        // 99, within 3 of the button's width, so the content is centred.
        const auto last = ink.rend() - std::find(ink.rbegin(), ink.rend(), true) - 1;
        EXPECT_LE(std::abs(int(first + last) - 100), 3) << spacing;
    }
}

TEST(StatusBar, PanelsKeepTheirTexts) {
    TStatusBar bar;
    bar.SetPanels({300, 50});
    // The leading space is part of the text and must survive.
    bar.SetPanelText(0, QStringLiteral(" a"));
    EXPECT_EQ(bar.PanelText(0), QStringLiteral(" a"));
    EXPECT_EQ(bar.PanelText(1), QString());
    EXPECT_THROW(bar.PanelText(2), std::out_of_range);
}

TEST(Label, ShowsTheCaptionWithoutItsAcceleratorMarks) {
    TCustomLabel label;
    // A single & marks the next letter and is dropped, && stands for one &, and a & at the very
    // end marks nothing and stays.
    label.SetCaption(QStringLiteral("&File && more&"));
    EXPECT_EQ(label.Caption(), QStringLiteral("&File && more&"));
    EXPECT_EQ(label.text(), QStringLiteral("File & more&"));
}

TEST(Label, FollowsItsWindowsFontUntilItsOwnIsChanged) {
    QWidget window;
    QFont big(QStringLiteral("Courier"));
    big.setPixelSize(30);
    window.setFont(big);
    TCustomLabel label(&window);
    EXPECT_EQ(label.font().pixelSize(), 30);
    // Changing the style gives the label a font of its own, built from the application's font and
    // not from the window's. The 30 pixel Courier is dropped here, and the later change to 40
    // pixels no longer reaches the label.
    label.SetFontStyle(true);
    EXPECT_TRUE(label.OwnFont());
    big.setPixelSize(40);
    window.setFont(big);
    EXPECT_EQ(label.font().family(), QApplication::font().family());
    EXPECT_EQ(label.font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_TRUE(label.font().underline());
}

// A picture of black, white and transparent pixels with its hot spot, saved
// where LoadCursorResource can read it.
QString SaveCursorPicture(const QTemporaryDir& dir, const QString& hotSpot) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 1, qRgb(255, 255, 255));
    if (!hotSpot.isEmpty()) picture.setText(QStringLiteral("HotSpot"), hotSpot);
    const QString path = dir.filePath(QStringLiteral("cursor.png"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(picture.save(path));
    return path;
}

TEST(ScreenCursors, LoadsTheShapeTheMaskAndTheHotSpot) {
    QTemporaryDir dir;
    const std::optional<QCursor> cursor = LoadCursorResource(SaveCursorPicture(dir, "1,0"));
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(1, 0));
    const QImage shape = cursor->bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor->mask().toImage().convertToFormat(QImage::Format_RGB32);
    // Black: shape and mask set; white: mask alone; transparent: neither.
    EXPECT_EQ(shape.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(shape.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(mask.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(5, 5), qRgb(255, 255, 255));

    // No entry, a point outside the 8x8 picture, no numbers, and one number only: the cursor still
    // loads, with its hot spot at the top left corner.
    for (const char* hotSpot : {"", "9,0", "x,y", "1"}) {
        const std::optional<QCursor> other = LoadCursorResource(SaveCursorPicture(dir, hotSpot));
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(other->hotSpot(), QPoint(0, 0)) << hotSpot;
    }
    EXPECT_FALSE(LoadCursorResource(QStringLiteral(":/no/such/cursor.png")).has_value());
}

TEST(ScreenCursors, ControlsFollowTheirEntryAndShowTheArrowWithoutOne) {
    constexpr int kNumber = 7001;
    // The entries are shared by the whole program, so the test first makes sure that this number
    // has none.
    SetScreenCursors(kNumber, std::nullopt);
    QWidget control;
    SetControlCursor(&control, kNumber);
    // The control keeps its number even while no entry exists, which is how it can pick up the
    // cursor registered later.
    EXPECT_EQ(ControlCursor(&control), kNumber);
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);

    QTemporaryDir dir;
    SetScreenCursors(kNumber, LoadCursorResource(SaveCursorPicture(dir, "1,0")));
    ASSERT_TRUE(ScreenCursors(kNumber).has_value());
    // The control was not touched again: setting the entry alone updates the controls that use its
    // number.
    EXPECT_EQ(control.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(control.cursor().hotSpot(), QPoint(1, 0));

    // A resource that cannot be loaded removes the entry: the arrow again.
    SetScreenCursors(kNumber, LoadCursorResource(QStringLiteral(":/no/such/cursor.png")));
    EXPECT_FALSE(ScreenCursors(kNumber).has_value());
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
