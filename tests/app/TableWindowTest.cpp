/*
 * Checks the window that lists the Morse codes of the letters and digits, driving it through the
 * program's own forms. A test picks a variant in the main window, triggers the View table action
 * and reads the list back from the memo as lines. The order matters: the list is built when the
 * table is shown, so a variant chosen later does not reach a table that is already open. The
 * parameterized test checks the text itself, the others the window's look, reopening, focus and
 * refusal of input.
 */
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

namespace {

using TableWindow = AppTest;

// The split keeps empty parts, so blank lines count, and a line break after the last line would
// add an extra empty entry. An empty memo gives one empty line, not none.
QStringList Lines() {
    return QString::fromStdString(TableForm->Memo1->Text()).split(QStringLiteral("\r\n"));
}

// Calls the change handler itself, so the tests do not depend on whether setting the index
// triggers it. An item of -1 means no choice.
void ChooseVariant(int item) {
    MainForm->ComboBox1->SetItemIndex(item);
    MainForm->ComboBox1Change();
}

// Opens the table as the user does, from the Options menu.
void ViewTable() { MainForm->Viewtable1->trigger(); }

TEST_F(TableWindow, IsAHiddenFixedToolWindowWithTheListFillingIt) {
    EXPECT_FALSE(TableForm->isVisible());
    EXPECT_TRUE(TableForm->Memo1->Text().empty()); // nothing built before View table

    ViewTable();
    ASSERT_TRUE(TableForm->isVisible());
    EXPECT_EQ(TableForm->windowTitle(), QStringLiteral("Morse Table"));
    // Qt's window types share bits, so the type is masked out and compared whole; testing for the
    // Tool bits alone could match other types.
    const Qt::WindowFlags flags = TableForm->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    // Equal minimum and maximum sizes stop the user from resizing the window. The memo leaves a 2
    // pixel margin on every side: 2 + 274 + 2 = 278 and 2 + 374 + 2 = 378.
    EXPECT_EQ(TableForm->minimumSize(), QSize(278, 378));
    EXPECT_EQ(TableForm->maximumSize(), QSize(278, 378));

    platform::TMemo* memo = TableForm->Memo1;
    EXPECT_EQ(memo->geometry(), QRect(2, 2, 274, 374));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->font().pixelSize(), 19);
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->font().family(), QStringLiteral("Arial"));
}

// One choice of variant and separator with the lines expected for it. The four sampled codes are
// the first and last digits, the first letter, and 5, whose code is all dots or all dashes.
struct ListCase {
    int variantItem;
    int separatorItem;
    const char* heading;
    // Lines 4, 31, 36 and 40: A, 0, 5 and 9.
    const char* a;
    const char* zero;
    const char* five;
    const char* nine;
};

class TableList : public AppTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(TableList, HoldsFortyLinesInTheVariantInForceWhateverTheSeparator) {
    const ListCase& c = GetParam();
    ChooseVariant(c.variantItem);
    SettingsForm->RadioGroup1->SetItemIndex(c.separatorItem);
    SettingsForm->BitBtn1->click(); // the dialog's Ok puts the separator in force
    ASSERT_EQ(SeparatorChar, SeparatorFromItem(c.separatorItem));

    ViewTable();

    const QStringList lines = Lines();
    // Stops the test here on a wrong count, since the indexes below run up to 39.
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QString::fromLatin1(c.heading));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[29], QString());
    EXPECT_EQ(lines[3], QString::fromLatin1(c.a));
    EXPECT_EQ(lines[30], QString::fromLatin1(c.zero));
    EXPECT_EQ(lines[35], QString::fromLatin1(c.five));
    EXPECT_EQ(lines[39], QString::fromLatin1(c.nine));

    // Every code line: its symbol in order, " = ", dots and dashes, two blanks.
    const QString symbols = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    for (int i = 0; i < symbols.size(); ++i) {
        const QString& line = lines[i < 26 ? 3 + i : 4 + i];
        SCOPED_TRACE(line.toStdString());
        // Four characters of prefix, at least one of code and two blanks make 7; this also keeps
        // the length passed to mid() positive.
        ASSERT_GE(line.size(), 7);
        EXPECT_EQ(line.left(4), symbols[i] + QStringLiteral(" = "));
        EXPECT_TRUE(line.endsWith(QStringLiteral("  ")));
        // Drops the prefix and the two blanks: "A = .-  " has 8 characters, so 2 are taken from
        // index 4, giving ".-".
        const QString code = line.mid(4, line.size() - 6);
        EXPECT_FALSE(code.isEmpty());
        for (const QChar dot : code) {
            EXPECT_TRUE(dot == QLatin1Char('.') || dot == QLatin1Char('-'));
        }
    }
}

// Separator items 0 to 3 each occur, and rows with the same variant expect the same text, which
// shows that the separator leaves the list alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableList,
    ::testing::Values(
        ListCase{0, 3, "  Normal Morse :", "A = .-  ", "0 = -----  ", "5 = .....  ", "9 = ----.  "},
        ListCase{1, 3, "  Inverted Morse :", "A = -.  ", "0 = .....  ", "5 = -----  ",
                 "9 = ....-  "},
        // No item chosen: the combo box shows nothing, and the variant is normal.
        ListCase{-1, 3, " :", "A = .-  ", "0 = -----  ", "5 = .....  ", "9 = ----.  "},
        ListCase{0, 0, "  Normal Morse :", "A = .-  ", "0 = -----  ", "5 = .....  ", "9 = ----.  "},
        ListCase{1, 1, "  Inverted Morse :", "A = -.  ", "0 = .....  ", "5 = -----  ",
                 "9 = ....-  "},
        ListCase{0, 2, "  Normal Morse :", "A = .-  ", "0 = -----  ", "5 = .....  ",
                 "9 = ----.  "}));

TEST_F(TableWindow, KeepsItsSnapshotWhileOpenAndFollowsTheVariantWhenShownAgain) {
    ViewTable();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TableForm));
    const QPoint moved = TableForm->pos() + QPoint(40, 30);
    TableForm->move(moved);

    // The table is still open here, so its text must stay normal although the variant in force is
    // now inverted.
    ChooseVariant(1);
    EXPECT_EQ(Lines()[1], QStringLiteral("  Normal Morse :"));
    EXPECT_EQ(Lines()[3], QStringLiteral("A = .-  "));

    TableForm->Close();
    ASSERT_FALSE(TableForm->isVisible());
    ViewTable();

    ASSERT_TRUE(TableForm->isVisible());
    // Closing only hides the form, so the place the user moved it to survives while the text is
    // rebuilt.
    EXPECT_EQ(TableForm->pos(), moved);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[1], QStringLiteral("  Inverted Morse :"));
    EXPECT_EQ(lines[3], QStringLiteral("A = -.  "));
}

TEST_F(TableWindow, ViewTableOnTheOpenTableOnlyBringsItToTheFront) {
    ViewTable();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TableForm));
    const QPoint moved = TableForm->pos() + QPoint(-25, 15);
    TableForm->move(moved);
    // Text the program would never build: if the second View table rebuilt the list, the marker
    // would be lost.
    TableForm->Memo1->SetText("marker");
    // The table has to lose the focus first, or the wait after the trigger would succeed without
    // proving anything.
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));

    MainForm->Viewtable2->trigger(); // the popup menu's twin

    EXPECT_TRUE(QTest::qWaitForWindowActive(TableForm));
    EXPECT_EQ(TableForm->pos(), moved);
    EXPECT_EQ(TableForm->Memo1->Text(), "marker");
}

TEST_F(TableWindow, LeavesTheMainWindowUsableBesideIt) {
    ViewTable(); // returns at once: the table runs no loop of its own

    EXPECT_TRUE(TableForm->isVisible());
    EXPECT_FALSE(TableForm->InModalLoop());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    MainForm->CleanScreen->setFocus();
    QTest::keyClicks(MainForm->CleanScreen, QStringLiteral("sos"));
    MainForm->Translate->click();
    // Three codes with one blank between them and two after the last; typing in lower case gives
    // the same codes as capitals.
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "... --- ...  ");
    EXPECT_TRUE(TableForm->isVisible());
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(TableWindow, TypingIntoTheListChangesNothing) {
    ViewTable();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TableForm));
    platform::TMemo* memo = TableForm->Memo1;
    const std::string before = memo->Text();
    // Gives Ctrl+V something to paste, so an unchanged list means the paste was refused.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    memo->setFocus();
    // Puts the caret inside the text, where both Backspace and Delete would have a character to
    // remove.
    memo->SetSelStart(5);

    QTest::keyClicks(memo, QStringLiteral("abc 123"));
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        QTest::keyClick(memo, Qt::Key_Return, modifiers);
    }
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // With everything selected, the cut or the Delete that follows would empty the list if the
    // memo accepted edits.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);

    EXPECT_EQ(memo->Text(), before);
    // The keys must not close the window or raise a message box either.
    EXPECT_TRUE(TableForm->isVisible());
    EXPECT_TRUE(ShownBoxes().empty());
}

} // namespace
