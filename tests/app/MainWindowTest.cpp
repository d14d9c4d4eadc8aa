/*
 * Drives the main window through its controls, menus and keys and checks the two fields, the
 * status panel, the clipboard, the menus and the help answers. CleanScreen holds text and
 * DirtyScreen holds Morse; a translate reads one and writes the other, as TranslationWay says. The
 * separator comes from the settings dialog's radio group and the dot-dash variant from ComboBox1,
 * by way of the globals SeparatorChar and InvertedMorse. The fixture builds the forms anew for
 * each test, so a test first chooses the settings its expected text depends on.
 */
#include "tests/support/AppFixture.h"
#include "tests/support/Ink.h"

#include "platform/HelpLink.h"
#include "tests/support/HelpFile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace {

// The leading blank and the two blanks after the colon are part of the panel text; with them it is
// 37 characters long, which the first test checks.
const QString kTextToMorse = QStringLiteral(" Translation way is :  TEXT >>> MORSE");
const QString kMorseToText = QStringLiteral(" Translation way is :  MORSE >>> TEXT");

using MainWindow = AppTest;

TEST_F(MainWindow, StartsTranslatingTextToMorseWithTheCaretInTheTextField) {
    EXPECT_EQ(Panel(0), kTextToMorse);
    EXPECT_EQ(Panel(0).size(), 37);
    EXPECT_EQ(MainForm->ComboBox1->Text(), QStringLiteral("  Normal Morse"));
    EXPECT_TRUE(TranslationWay);
    EXPECT_FALSE(InvertedMorse);
    EXPECT_EQ(SeparatorChar, ' ');
    EXPECT_EQ(QApplication::focusWidget(), MainForm->CleanScreen);
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("Tiravo 2.0"));
}

// One translation: the settings to choose, what both fields hold before it, and what they hold
// after it. Separator items 0 to 3 are the slash, the bar, the backslash and the blank, and -1 is
// no choice; variant 0 is normal and 1 swaps dots and dashes.
struct TranslateCase {
    int separatorItem;
    int variantItem;
    bool textToMorse;
    const char* clean;
    const char* dirty;
    const char* expectedClean;
    const char* expectedDirty;
};

class Translate : public AppTest, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(Translate, ConvertsTheSourceFieldInTheCurrentDirection) {
    const TranslateCase& c = GetParam();
    SettingsForm->RadioGroup1->SetItemIndex(c.separatorItem);
    MainForm->ComboBox1->SetItemIndex(c.variantItem);
    // Called directly, so that the variant flag follows the item whether or not SetItemIndex
    // notifies by itself.
    MainForm->ComboBox1Change();
    if (!c.textToMorse) MainForm->Reversetranslationway1Click();
    MainForm->CleanScreen->SetText(c.clean);
    MainForm->DirtyScreen->SetText(c.dirty);

    MainForm->Translate->click();

    EXPECT_EQ(MainForm->CleanScreen->Text(), c.expectedClean);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), c.expectedDirty);
    EXPECT_EQ(Panel(0), c.textToMorse ? kTextToMorse : kMorseToText);
}

// Each letter's code is followed by the separator and the whole by one more: SOS with the slash
// gives ".../", "---/", ".../" and a last "/". Going back, the doubled separator at the end leaves
// two blanks, "SOS  ", while with the blank as separator those trailing blanks vanish and "SOS"
// remains. Three blanks are trimmed to nothing, so just the final "/" is written. The accented e
// has no code here and passes through unchanged, followed by its separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, Translate,
    ::testing::Values(TranslateCase{0, 0, true, "SOS", "", "SOS", ".../---/...//"},
                      TranslateCase{3, 0, true, "SOS", "", "SOS", "... --- ...  "},
                      TranslateCase{0, 1, true, "SOS", "", "SOS", "---/.../---//"},
                      TranslateCase{1, 0, true, "sos", "old", "sos", "...|---|...||"},
                      TranslateCase{2, 0, true, "73", "", "73", "--...\\...--\\\\"},
                      TranslateCase{0, 0, false, "old", ".../---/...//", "SOS  ", ".../---/...//"},
                      TranslateCase{0, 1, false, "", "---/.../---//", "SOS  ", "---/.../---//"},
                      TranslateCase{3, 0, false, "", "... --- ...  ", "SOS", "... --- ...  "},
                      // An empty source field does nothing, whatever the other field holds.
                      TranslateCase{0, 0, true, "", ".../---", "", ".../---"},
                      TranslateCase{0, 0, false, "SOS", "", "SOS", ""},
                      // A field of blanks is not empty: the engine trims it.
                      TranslateCase{0, 0, true, "   ", "x", "   ", "/"},
                      // No separator button chosen: the blank.
                      TranslateCase{-1, 0, true, "SOS", "", "SOS", "... --- ...  "},
                      // A line break in the text stays, each of its characters followed by the
                      // separator; the field shows them as line breaks.
                      TranslateCase{0, 0, true, "A\r\nB", "", "A\r\nB", ".-/\r\n/\r\n/-...//"},
                      TranslateCase{0, 0, true, "caf\xC3\xA9", "", "caf\xC3\xA9",
                                    "-.-./.-/..-./\xC3\xA9//"}));

// A click copies the radio group's choice into SeparatorChar: item 1 gives the bar, and -1, no
// choice, gives the blank again rather than keeping the bar.
TEST_F(MainWindow, TranslateRefreshesTheSeparatorEvenWhenNothingIsTranslated) {
    SettingsForm->RadioGroup1->SetItemIndex(1);
    MainForm->TranslateClick();
    EXPECT_EQ(SeparatorChar, '|');
    SettingsForm->RadioGroup1->SetItemIndex(-1);
    MainForm->TranslateClick();
    EXPECT_EQ(SeparatorChar, ' ');
}

TEST_F(MainWindow, EnterInEitherFieldTranslatesAndAddsNoLine) {
    SettingsForm->RadioGroup1->SetItemIndex(0);
    MainForm->CleanScreen->setFocus();
    MainForm->CleanScreen->SetText("SOS");
    // With the caret at the end, a line break let through by Enter would show up after SOS in the
    // comparison below.
    MainForm->CleanScreen->moveCursor(QTextCursor::End);
    QTest::keyClick(MainForm->CleanScreen, Qt::Key_Return);
    EXPECT_EQ(MainForm->CleanScreen->Text(), "SOS");
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".../---/...//");

    // The direction has to be reversed first for DirtyScreen to become the source. Its text has no
    // closing separator this time, so the result is "CA" without trailing blanks.
    MainForm->Reversetranslationway1Click();
    MainForm->DirtyScreen->setFocus();
    MainForm->DirtyScreen->SetText("-.-./.-");
    QTest::keyClick(MainForm->DirtyScreen, Qt::Key_Return);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "-.-./.-");
    EXPECT_EQ(MainForm->CleanScreen->Text(), "CA");
}

// Translate is the default button: Enter and keypad Enter press it from the
// combo box too, which keeps its choice.
TEST_F(MainWindow, EnterOnTheComboBoxTranslates) {
    SettingsForm->RadioGroup1->SetItemIndex(0);
    MainForm->CleanScreen->SetText("E");
    MainForm->ComboBox1->setFocus();
    QTest::keyClick(MainForm->ComboBox1, Qt::Key_Return);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".//");
    // Another letter, so that the second key press must produce a new result, "-//" in place of
    // ".//".
    MainForm->CleanScreen->SetText("T");
    QTest::keyClick(MainForm->ComboBox1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "-//");
    EXPECT_EQ(MainForm->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), MainForm->ComboBox1);
}

// Dark pixels that a field's viewport draws: its text and caret.
int DarkPixels(QWidget* viewport) {
    // Grabbing draws the viewport into an image, so the count reflects what is painted and not
    // what the field stores.
    const QImage image = viewport->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    }
    return dark;
}

// A field always shows its text: after a Down or Ctrl+End in a text of two
// lines, the next Translate's result is drawn, in either field.
TEST_F(MainWindow, BothFieldsShowTheirTextAfterATranslateThatFollowsADown) {
    SettingsForm->RadioGroup1->SetItemIndex(3);
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Down), QKeySequence(Qt::CTRL | Qt::Key_End)}) {
        SCOPED_TRACE(key.toString().toStdString());
        // The Morse field: a result with a line break, the caret down a line.
        TranslationWay = true;
        MainForm->CleanScreen->SetText("MOM\r\nTOT");
        MainForm->TranslateClick();
        MainForm->DirtyScreen->setFocus();
        // The caret starts on the first line, so that either key moves it to the second, a line
        // which the next result no longer has.
        MainForm->DirtyScreen->SetSelStart(0);
        QTest::keySequence(MainForm->DirtyScreen, key);
        MainForm->CleanScreen->SetText("MOM");
        MainForm->TranslateClick();
        // Pending layout, scroll and paint events get their turn before the field is grabbed.
        QApplication::processEvents();
        EXPECT_EQ(MainForm->DirtyScreen->Text(), "-- --- --  ");
        // The text comparison would pass even with the view scrolled beyond the text; the dark
        // pixels show that letters are really drawn.
        EXPECT_GT(DarkPixels(MainForm->DirtyScreen->viewport()), 100);

        // The text field, the other way round.
        MainForm->CleanScreen->setFocus();
        MainForm->CleanScreen->SetText("MOM\r\nTOT");
        MainForm->CleanScreen->SetSelStart(0);
        QTest::keySequence(MainForm->CleanScreen, key);
        TranslationWay = false;
        MainForm->DirtyScreen->SetText("-- --- --  ");
        MainForm->TranslateClick();
        QApplication::processEvents();
        // The closing separators may decode to trailing blanks, so the first three characters are
        // compared alone.
        EXPECT_EQ(MainForm->CleanScreen->Text().substr(0, 3), "MOM");
        EXPECT_GT(DarkPixels(MainForm->CleanScreen->viewport()), 100);
    }
}

// Translate's glyph stands 8 pixels from its caption: the gap between the
// glyph's last drawn column and the caption's first.
TEST_F(MainWindow, TranslateGlyphStandsEightPixelsFromItsCaption) {
    EXPECT_EQ(MainForm->Translate->Spacing(), 8);
    const std::vector<bool> ink = InkColumns(MainForm->Translate);
    // Walks the columns from the left: blank margin, glyph, gap. This relies on the glyph having
    // no empty column inside it, or the gap would be measured within the glyph.
    std::size_t x = 0;
    while (x < ink.size() && !ink[x]) ++x;
    while (x < ink.size() && ink[x]) ++x; // the glyph
    int gap = 0;
    while (x < ink.size() && !ink[x]) ++x, ++gap;
    // Running off the end means that no caption followed, and the gap counted would be the
    // button's right margin.
    ASSERT_LT(x, ink.size()); // the caption
    // The glyph's drawing may end a pixel inside its 16-pixel box, and the
    // caption's first letter begin a pixel inside its own.
    EXPECT_GE(gap, 8);
    EXPECT_LE(gap, 10);
}

TEST_F(MainWindow, ReverseTwiceRestoresDirectionAndPanelAndTouchesNoField) {
    MainForm->CleanScreen->SetText("abc");
    MainForm->DirtyScreen->SetText(".-");
    MainForm->Reversetranslationway1->trigger();
    EXPECT_FALSE(TranslationWay);
    EXPECT_EQ(Panel(0), kMorseToText);
    MainForm->Reversetranslationway2->trigger(); // the popup menu's twin
    EXPECT_TRUE(TranslationWay);
    EXPECT_EQ(Panel(0), kTextToMorse);
    EXPECT_EQ(MainForm->CleanScreen->Text(), "abc");
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".-");
}

TEST_F(MainWindow, ChoosingTheVariantSetsTheFlagAndChangesNoField) {
    MainForm->CleanScreen->SetText("SOS");
    // Not a translation of SOS, so a translate set off by the change of variant would visibly
    // overwrite it.
    MainForm->DirtyScreen->SetText("x");
    MainForm->ComboBox1->setFocus();
    QTest::keyClick(MainForm->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(MainForm->ComboBox1->Text(), QStringLiteral("  Inverted Morse"));
    EXPECT_TRUE(InvertedMorse);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "x");
    QTest::keyClick(MainForm->ComboBox1, Qt::Key_Up);
    EXPECT_FALSE(InvertedMorse);
}

// The steps build on each other: three characters from index 1 of HELLO put ELL on the clipboard,
// the cut leaves HO, and the paste adds ELL to the Morse field. The focus stays in DirtyScreen at
// first, so that a copy or cut that went by the focus would act on the wrong field.
TEST_F(MainWindow, ClipboardCommandsActOnTheirFieldWhicheverHasTheFocus) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    MainForm->CleanScreen->SetText("HELLO");
    MainForm->DirtyScreen->SetText(".-");
    MainForm->DirtyScreen->setFocus();

    MainForm->Copy1->trigger(); // nothing selected: nothing copied
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

    MainForm->CleanScreen->SetSelStart(1);
    MainForm->CleanScreen->SetSelLength(3);
    MainForm->Copy1->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("ELL"));
    EXPECT_EQ(QApplication::focusWidget(), MainForm->DirtyScreen);

    MainForm->Cut1->trigger();
    EXPECT_EQ(MainForm->CleanScreen->Text(), "HO");

    // Paste inserts at the caret, which must stand behind ".-" to give ".-ELL".
    MainForm->DirtyScreen->moveCursor(QTextCursor::End);
    MainForm->Paste2->trigger();
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".-ELL");

    MainForm->Clear2->trigger();
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "");
    // Clear removes the text without putting it on the clipboard, which would otherwise hold
    // ".-ELL" now.
    EXPECT_EQ(clipboard->text(), QStringLiteral("ELL"));
    MainForm->Clear1->trigger();
    EXPECT_EQ(MainForm->CleanScreen->Text(), "");

    clipboard->clear();
    MainForm->Paste1->trigger(); // no text on the clipboard: nothing happens
    EXPECT_EQ(MainForm->CleanScreen->Text(), "");
}

TEST_F(MainWindow, MenusCarryTheirCaptionsAndTheTrackModeCheckMarks) {
    QStringList bar;
    for (QAction* action : MainForm->MainMenu1->actions()) bar << action->text();
    EXPECT_EQ(bar, QStringList({"&Program", "&Edit", "&Options", "&Quiz", "&Help"}));
    // A single & marks the shortcut letter in a Qt caption; && stands for a visible ampersand.
    EXPECT_EQ(MainForm->Changeseparator1->text(), QStringLiteral("&Sound && separator..."));
    EXPECT_TRUE(MainForm->trackmode->isChecked());
    EXPECT_TRUE(MainForm->trackmode1->isChecked());
    EXPECT_EQ(platform::ImageIndex(MainForm->Listen1), 17);
    EXPECT_EQ(platform::ImageIndex(MainForm->Edit1->menuAction()), 16); // set on activation
    EXPECT_FALSE(MainForm->Listen1->icon().isNull());

    QStringList popup;
    for (QAction* action : MainForm->MainPopupMenu->actions()) {
        popup << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(popup, QStringList({"&Listen", "&Track mode", "-", "&Reverse translation way", "-",
                                  "&View table...", "-", "&Print"}));
}

// The popup menu is the client area's outside the two fields: over the
// label, the combo box, the button and the status bar, not over the menu bar;
// the fields show their own edit menu.
TEST_F(MainWindow, RightClickOutsideTheFieldsOpensThePopupMenu) {
    struct {
        QWidget* control;
        bool popup;
    } cases[] = {{MainForm->Label1, true},
                 {MainForm->ComboBox1, true},
                 {MainForm->Translate, true},
                 {MainForm->StatusBar1, true},
                 {MainForm->MainMenu1, false},
                 {MainForm->CleanScreen->viewport(), false},
                 {MainForm->DirtyScreen->viewport(), false}};
    for (const auto& c : cases) {
        const QString name = c.control->objectName().isEmpty()
                                 ? c.control->parentWidget()->objectName()
                                 : c.control->objectName();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                c.control->mapToGlobal(QPoint(2, 2)));
        // Queued before the event is sent, so it runs even if a field's menu holds sendEvent in a
        // loop of its own; otherwise it gets its turn at processEvents below. MainPopupMenu is
        // left open for the visibility check.
        QTimer::singleShot(0, [] {
            // A field's own edit menu is up; close it.
            QWidget* popup = QApplication::activePopupWidget();
            if (popup && popup != MainForm->MainPopupMenu) popup->close();
        });
        QApplication::sendEvent(c.control, &event);
        EXPECT_EQ(MainForm->MainPopupMenu->isVisible(), c.popup) << name.toStdString();
        MainForm->MainPopupMenu->hide();
        QApplication::processEvents();
    }
}

TEST_F(MainWindow, HelpContentShowsTheHelpFileAndAMissingOneChangesNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tiravo.hlp"));
    QFile help(file);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><head><title>Tiravo Help</title></head><body>"
               "<h1>Contents</h1><a name=\"context-5\"></a>Main window</body></html>");
    help.close();
    platform::Application().SetHelpFile(file);
    // The spy must exist before the menu item is triggered, or an early answer would be missed.
    QSignalSpy answers(&platform::Application().Help(), &platform::HelpLink::Answered);
    MainForm->index1->trigger();
    const platform::HelpAnswer answer = WaitForHelpAnswer(answers);
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(answer.title, QStringLiteral("Tiravo Help"));
    EXPECT_EQ(answer.top, 0);
    EXPECT_TRUE(ShownBoxes().empty());

    platform::Application().SetHelpFile(dir.filePath(QStringLiteral("missing.hlp")));
    MainForm->CleanScreen->SetText("kept");
    MainForm->index1->trigger();
    EXPECT_EQ(MainForm->CleanScreen->Text(), "kept");
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_TRUE(TranslationWay);
}

// The key goes to a field, yet the topic is the window's: WriteHelpFile is given topic number 5,
// the value of the main window's HelpContext. A top above 0 tells the topic from Contents, which
// answers 0 in the test above.
TEST_F(MainWindow, F1OpensTheWindowsHelpTopic) {
    QTemporaryDir dir;
    const QString file = WriteHelpFile(dir.path(), 5, QStringLiteral("The main window"));
    ASSERT_FALSE(file.isEmpty());
    platform::Application().SetHelpFile(file);
    EXPECT_EQ(MainForm->HelpContext(), 5);
    EXPECT_EQ(SettingsForm->HelpContext(), 5);

    QSignalSpy answers(&platform::Application().Help(), &platform::HelpLink::Answered);
    QTest::keyClick(MainForm->CleanScreen, Qt::Key_F1);

    const platform::HelpAnswer answer = WaitForHelpAnswer(answers);
    EXPECT_TRUE(answer.shown);
    EXPECT_GT(answer.top, 0); // scrolled to the topic
}

} // namespace
