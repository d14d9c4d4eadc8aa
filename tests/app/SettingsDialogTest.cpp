/*
 * Checks the preferences dialog: the separator choice, the two pause sliders with their labels,
 * and the ways of closing it. Ok sets SeparatorChar and the status bar panel and ends the modal
 * loop with 1, while the close box ends it with 2 and leaves both alone. The controls themselves
 * keep their state either way, and translation follows the chosen item. A test that opens the
 * dialog first registers what to do in it with WhileModal, then starts the modal loop, which the
 * registered code has to end.
 */
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace {

using SettingsDialog = AppTest;

TEST_F(SettingsDialog, StartsWithTheBlankSeparatorAndPausesOfATenth) {
    EXPECT_EQ(SettingsForm->windowTitle(), QStringLiteral("Your preferences :"));
    EXPECT_EQ(SettingsForm->RadioGroup1->Items(), QStringList({"/", "|", "\\", "space"}));
    // Index 3 is the item captioned "space".
    EXPECT_EQ(SettingsForm->RadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(SettingsForm->TrackBar1->value(), 1);
    EXPECT_EQ(SettingsForm->TrackBar2->value(), 1);
    EXPECT_EQ(SettingsForm->Label2->text(), QStringLiteral("0.1 s"));
    EXPECT_EQ(SettingsForm->Label4->text(), QStringLiteral("0.1 s"));
    EXPECT_EQ(SettingsForm->Label1->text(), QStringLiteral("point & dash"));
    // Written by the settings' load when the main window was shown.
    EXPECT_EQ(Panel(1), QStringLiteral("Separator is : space"));
}

// One choice and what Ok makes of it; item -1 stands for no item chosen.
struct OkCase {
    int item;
    char separator;
    const char* panel;
};

class SettingsOk : public AppTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(SettingsOk, SetsTheSeparatorAndShowsItsCharacter) {
    const OkCase& c = GetParam();
    WhileModal(*SettingsForm, [&] {
        SettingsForm->RadioGroup1->SetItemIndex(c.item);
        SettingsForm->BitBtn1->click();
    });
    // Runs the lambda above from its modal loop; 1 is the result Ok gives.
    EXPECT_EQ(SettingsForm->ShowModal(), 1);
    EXPECT_FALSE(SettingsForm->isVisible());
    EXPECT_EQ(SeparatorChar, c.separator);
    EXPECT_EQ(Panel(1), QString::fromUtf8(c.panel));
}

// The panel shows the character itself, so a blank gives two spaces after the colon, unlike the
// word "space" seen after loading. With no item chosen (-1), Ok falls back to the blank.
INSTANTIATE_TEST_SUITE_P(Items, SettingsOk,
                         ::testing::Values(OkCase{0, '/', "Separator is : /"},
                                           OkCase{1, '|', "Separator is : |"},
                                           OkCase{2, '\\', "Separator is : \\"},
                                           OkCase{3, ' ', "Separator is :  "},
                                           OkCase{-1, ' ', "Separator is :  "}));

TEST_F(SettingsDialog, CloseBoxKeepsSeparatorAndStatusButTheChoiceIsInForce) {
    MainForm->StatusBar1->SetPanelText(1, QStringLiteral("Separator is : space"));
    WhileModal(*SettingsForm, [&] {
        // Clicks the item as a user would, then leaves by the close box without Ok.
        SettingsForm->RadioGroup1->Button(0)->click();
        SettingsForm->close();
    });
    EXPECT_EQ(SettingsForm->ShowModal(), 2);
    EXPECT_EQ(SeparatorChar, ' ');
    EXPECT_EQ(Panel(1), QStringLiteral("Separator is : space"));

    MainForm->CleanScreen->SetText("E");
    MainForm->TranslateClick();
    // The dot of E is followed by two '/' although SeparatorChar is still a blank: translation
    // goes by the chosen item, not by that variable.
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".//");
}

TEST_F(SettingsDialog, TheMenuCommandOpensItModallyAndItKeepsItsState) {
    WhileModal(*SettingsForm, [&] {
        EXPECT_TRUE(SettingsForm->isVisible());
        EXPECT_TRUE(SettingsForm->InModalLoop());
        // Leaving by the close box does not undo the move: the second showing still finds 4.
        SettingsForm->TrackBar1->setValue(4);
        SettingsForm->close();
    });
    MainForm->Changeseparator1->trigger();
    EXPECT_FALSE(SettingsForm->isVisible());
    WhileModal(*SettingsForm, [&] {
        EXPECT_EQ(SettingsForm->TrackBar1->value(), 4);
        SettingsForm->close();
    });
    MainForm->Changeseparator1->trigger();
}

TEST_F(SettingsDialog, PauseLabelsFollowTheirSliders) {
    // The label is the position divided by 10, with no decimals for a whole second. Positions stop
    // at 1 and 10, so 0 gives "0.1 s" and 11 gives "1 s". Each entry differs, once clamped, from
    // the one before, so the slider really moves every time.
    struct {
        int position;
        const char* label;
    } cases[] = {{5, "0.5 s"}, {10, "1 s"}, {9, "0.9 s"}, {0, "0.1 s"}, {11, "1 s"}, {2, "0.2 s"}};
    for (const auto& c : cases) {
        SettingsForm->TrackBar2->setValue(c.position);
        EXPECT_EQ(SettingsForm->Label4->text(), QString::fromUtf8(c.label)) << c.position;
    }
    // A user's move reaches the label too.
    SettingsForm->TrackBar1->setFocus();
    // End goes to the slider's maximum, 10.
    QTest::keyClick(SettingsForm->TrackBar1, Qt::Key_End);
    EXPECT_EQ(SettingsForm->Label2->text(), QStringLiteral("1 s"));
}

TEST_F(SettingsDialog, PauseLabelUsesTheLocaleDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SettingsForm->TrackBar1->setValue(5);
    EXPECT_EQ(SettingsForm->Label2->text(), QStringLiteral("0,5 s"));
    SettingsForm->TrackBar1->setValue(10);
    EXPECT_EQ(SettingsForm->Label2->text(), QStringLiteral("1 s"));
    // The default locale belongs to the whole process; left French, it would reach later tests.
    // The checks above are EXPECTs, so this line runs even if one fails.
    QLocale::setDefault(QLocale::c());
}

TEST_F(SettingsDialog, AssigningTheCurrentOrAClampedEqualPositionRunsNoHandler) {
    // A marker text: any run of the change handler would overwrite it with a pause.
    SettingsForm->Label2->setText(QStringLiteral("untouched"));
    SettingsForm->TrackBar1->setValue(1);
    SettingsForm->TrackBar1->setValue(0); // clamps to 1, the current position
    EXPECT_EQ(SettingsForm->Label2->text(), QStringLiteral("untouched"));
    EXPECT_EQ(SettingsForm->TrackBar1->value(), 1);
}

} // namespace

namespace {

// The dialog opens with the focus on the chosen separator; Enter there does
// nothing (the dialog has no default button), Tab goes on to Ok, and Ok,
// with the focus, answers Enter and keypad Enter as it answers Space.
TEST_F(SettingsDialog, FocusStartsOnTheChosenItemAndTheFocusedOkAnswersEnter) {
    WhileModal(*SettingsForm, [&] {
        // The focus checks and key presses below depend on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(SettingsForm));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, SettingsForm->RadioGroup1->Button(3));
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        // Still 0 after both Enter keys: neither has ended the dialog.
        EXPECT_EQ(SettingsForm->ModalResult(), 0);
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), SettingsForm->BitBtn1);
        QTest::keyClick(SettingsForm->BitBtn1, Qt::Key_Return);
        // If the key did nothing, closing here lets ShowModal return 2 and the test fail, where it
        // would otherwise hang.
        if (SettingsForm->ModalResult() == 0) SettingsForm->close();
    });
    EXPECT_EQ(SettingsForm->ShowModal(), 1);
    EXPECT_EQ(Panel(1), QStringLiteral("Separator is :  "));

    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)},
          std::pair{Qt::Key_Space, Qt::KeyboardModifiers()}}) {
        // Emptied so that the text found after each round must come from that round's Ok.
        MainForm->StatusBar1->SetPanelText(1, QString());
        // Copied by init-captures, since C++17 does not let a lambda capture structured bindings
        // directly.
        WhileModal(*SettingsForm, [&, key = key, modifiers = modifiers] {
            SettingsForm->BitBtn1->setFocus();
            QTest::keyClick(SettingsForm->BitBtn1, key, modifiers);
            if (SettingsForm->ModalResult() == 0) SettingsForm->close();
        });
        EXPECT_EQ(SettingsForm->ShowModal(), 1) << key;
        EXPECT_EQ(Panel(1), QStringLiteral("Separator is :  ")) << key;
    }
}

// The dialog's 11-pixel font reaches every control that sets none of its
// own; the radio group sets 13 pixels, Ok bold 11.
TEST_F(SettingsDialog, ItsFontReachesEveryControl) {
    WhileModal(*SettingsForm, [&] {
        struct {
            QWidget* control;
            int pixels;
            bool bold;
        } cases[] = {{SettingsForm->GroupBox1, 11, false},
                     {SettingsForm->Label1, 11, false},
                     {SettingsForm->Label2, 11, false},
                     {SettingsForm->Label3, 11, false},
                     {SettingsForm->Label4, 11, false},
                     {SettingsForm->RadioGroup1, 13, false},
                     {SettingsForm->RadioGroup1->Button(0), 13, false},
                     {SettingsForm->RadioGroup1->Button(3), 13, false},
                     {SettingsForm->BitBtn1, 11, true}};
        for (const auto& c : cases) {
            // QFontInfo tells the font really in use, where QFont would tell the one requested.
            const QFontInfo font(c.control->font());
            EXPECT_EQ(font.pixelSize(), c.pixels) << c.control->objectName().toStdString();
            EXPECT_EQ(font.bold(), c.bold) << c.control->objectName().toStdString();
        }
        SettingsForm->close();
    });
    SettingsForm->ShowModal();
}

} // namespace
