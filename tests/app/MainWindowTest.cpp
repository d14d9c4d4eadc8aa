#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

const QString kTextToMorse = QStringLiteral(" Translation way is :  TEXT >>> MORSE");
const QString kMorseToText = QStringLiteral(" Translation way is :  MORSE >>> TEXT");

using MainWindow = AppTest;

// The help system's browser when its window is up.
QTextBrowser* VisibleHelpBrowser() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("HelpViewer") && top->isVisible()) {
            return top->findChild<QTextBrowser*>();
        }
    }
    return nullptr;
}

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
    MainForm->ComboBox1Change();
    if (!c.textToMorse) MainForm->Reversetranslationway1Click();
    MainForm->CleanScreen->SetText(c.clean);
    MainForm->DirtyScreen->SetText(c.dirty);

    MainForm->Translate->click();

    EXPECT_EQ(MainForm->CleanScreen->Text(), c.expectedClean);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), c.expectedDirty);
    EXPECT_EQ(Panel(0), c.textToMorse ? kTextToMorse : kMorseToText);
}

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
    MainForm->CleanScreen->moveCursor(QTextCursor::End);
    QTest::keyClick(MainForm->CleanScreen, Qt::Key_Return);
    EXPECT_EQ(MainForm->CleanScreen->Text(), "SOS");
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".../---/...//");

    MainForm->Reversetranslationway1Click();
    MainForm->DirtyScreen->setFocus();
    MainForm->DirtyScreen->SetText("-.-./.-");
    QTest::keyClick(MainForm->DirtyScreen, Qt::Key_Return);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "-.-./.-");
    EXPECT_EQ(MainForm->CleanScreen->Text(), "CA");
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
    MainForm->DirtyScreen->SetText("x");
    MainForm->ComboBox1->setFocus();
    QTest::keyClick(MainForm->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(MainForm->ComboBox1->Text(), QStringLiteral("  Inverted Morse"));
    EXPECT_TRUE(InvertedMorse);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "x");
    QTest::keyClick(MainForm->ComboBox1, Qt::Key_Up);
    EXPECT_FALSE(InvertedMorse);
}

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

    MainForm->DirtyScreen->moveCursor(QTextCursor::End);
    MainForm->Paste2->trigger();
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".-ELL");

    MainForm->Clear2->trigger();
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "");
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

TEST_F(MainWindow, RightClickOutsideTheFieldsOpensThePopupMenu) {
    QContextMenuEvent onLabel(QContextMenuEvent::Mouse, QPoint(2, 2),
                              MainForm->Label1->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(MainForm->Label1, &onLabel);
    EXPECT_TRUE(MainForm->MainPopupMenu->isVisible());
    MainForm->MainPopupMenu->hide();

    QContextMenuEvent inField(QContextMenuEvent::Mouse, QPoint(2, 2),
                              MainForm->CleanScreen->mapToGlobal(QPoint(2, 2)));
    QTimer::singleShot(0, [] {
        // The field's own edit menu is up; close it.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QApplication::sendEvent(MainForm->CleanScreen->viewport(), &inField);
    EXPECT_FALSE(MainForm->MainPopupMenu->isVisible());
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
    MainForm->index1->trigger();
    QTextBrowser* browser = VisibleHelpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Contents")));
    EXPECT_TRUE(ShownBoxes().empty());

    platform::Application().SetHelpFile(dir.filePath(QStringLiteral("missing.hlp")));
    MainForm->CleanScreen->SetText("kept");
    MainForm->index1->trigger();
    EXPECT_EQ(MainForm->CleanScreen->Text(), "kept");
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_TRUE(TranslationWay);
}

TEST_F(MainWindow, F1OpensTheWindowsHelpTopic) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tiravo.hlp"));
    QFile help(file);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    QByteArray html = "<html><body><p>Contents</p>";
    for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
    html += "<a name=\"context-5\"></a><p>The main window</p></body></html>";
    help.write(html);
    help.close();
    platform::Application().SetHelpFile(file);
    EXPECT_EQ(MainForm->HelpContext(), 5);
    EXPECT_EQ(SettingsForm->HelpContext(), 5);

    QTest::keyClick(MainForm->CleanScreen, Qt::Key_F1);

    QTextBrowser* browser = VisibleHelpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_GT(browser->verticalScrollBar()->value(), 0); // scrolled to the topic
}

} // namespace
