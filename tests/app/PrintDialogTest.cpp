#include "tests/support/AppFixture.h"

#include "app/PrintUnit.h"

#include <QTest>
#include <QToolButton>

#include <string>

namespace {

using PrintDialog = AppTest;

// Ends the expected text whichever boxes are ticked, and closes with CR LF like the lines before
// it.
const char* const kFooter = "Created with Tiravo 2.0\r\n";

TEST_F(PrintDialog, ComesFromItsFormDescription) {
    EXPECT_EQ(PrintForm->windowTitle(), QStringLiteral("Print..."));
    // 212 by 83: twice 2 pixels are added to the width and to the height.
    EXPECT_EQ(PrintForm->size(), QSize(208 + 2 * 2, 79 + 2 * 2));
    EXPECT_TRUE(PrintForm->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(PrintForm->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(PrintForm->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(PrintForm->HelpContext(), 0);
    EXPECT_EQ(PrintForm->GroupBox1->title(), QString());
    EXPECT_EQ(PrintForm->CheckBox1->text(), QStringLiteral("the text"));
    EXPECT_EQ(PrintForm->CheckBox2->text(), QStringLiteral("the Morse code"));
    EXPECT_FALSE(PrintForm->CheckBox1->isChecked());
    EXPECT_FALSE(PrintForm->CheckBox2->isChecked());

    QToolButton* print = PrintForm->BitBtn1;
    EXPECT_EQ(print->text(), QStringLiteral("Print"));
    EXPECT_EQ(print->size(), QSize(61, 61));
    EXPECT_EQ(print->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(print->iconSize(), QSize(16, 16));
    EXPECT_EQ(print->cursor().shape(), Qt::PointingHandCursor);
    // Compared as images, because QPixmap has no comparison of contents.
    const QImage normal = print->icon().pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = print->icon().pixmap(16, 16, QIcon::Disabled).toImage();
    EXPECT_FALSE(normal.isNull());
    EXPECT_NE(normal, disabled);

    // isHidden() and not isVisible(): a child of a dialog that is not shown is never visible, so
    // the latter would prove nothing.
    EXPECT_TRUE(PrintForm->TexteAImprimer->isHidden());
    EXPECT_TRUE(PrintForm->TexteAImprimer->isReadOnly());
    // The tab order: the two boxes of the group, Print, then the buffer.
    EXPECT_EQ(PrintForm->CheckBox1->nextInFocusChain(), PrintForm->CheckBox2);
    EXPECT_EQ(PrintForm->CheckBox2->nextInFocusChain(), print);
    EXPECT_EQ(print->nextInFocusChain(), PrintForm->TexteAImprimer);
}

TEST_F(PrintDialog, PrintsTheTickedFieldsAsTheyStandAndTheFooterOnOnePage) {
    // `lines` is the whole expected text, CR LF included, checked against the buffer and the page
    // alike.
    struct Case {
        bool text;
        bool morse;
        const char* textField;
        const char* morseField;
        std::string lines;
    };
    const Case cases[] = {
        {true, false, "sos", "... --- ...  ", std::string("sos\r\n") + kFooter},
        {false, true, "sos", "... --- ...  ",
         std::string("Translation (Morse code):\r\n... --- ...  \r\n") + kFooter},
        {true, true, "sos", "... --- ...  ",
         std::string("sos\r\nTranslation (Morse code):\r\n... --- ...  \r\n") + kFooter},
        // Empty fields leave empty lines; the heading stays.
        {true, true, "", "", std::string("\r\nTranslation (Morse code):\r\n\r\n") + kFooter},
        // Nothing trimmed, nothing translated: the Morse field need not be
        // the text's code.
        {true, true, "  two\r\nlines ", ".-",
         std::string("  two\r\nlines \r\nTranslation (Morse code):\r\n.-\r\n") + kFooter},
    };
    // A known page size makes the print area computable: with 200 left free on each side it runs
    // from 200 to 4760 across and from 200 to 6816 down.
    Printer().width = 4960;
    Printer().height = 7016;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        MainForm->CleanScreen->SetText(c.textField);
        MainForm->DirtyScreen->SetText(c.morseField);
        // Both boxes are set for each case, since the dialog is reused and keeps the ticks of the
        // case before.
        PrintForm->CheckBox1->setChecked(c.text);
        PrintForm->CheckBox2->setChecked(c.morse);
        // Documents pile up over the cases, so each case checks for one more than this.
        const std::size_t before = Printer().documents.size();

        QTest::mouseClick(PrintForm->BitBtn1, Qt::LeftButton);

        EXPECT_EQ(PrintForm->TexteAImprimer->Text(), c.lines);
        // Must be an assertion that stops the test: back() below needs a document to exist.
        ASSERT_EQ(Printer().documents.size(), before + 1);
        const StandInPrinter::Document& page = Printer().documents.back();
        EXPECT_TRUE(page.ended);
        // The whole text goes out in a single drawing call, line breaks included.
        ASSERT_EQ(page.drawn.size(), 1u);
        const StandInPrinter::Drawn& drawn = page.drawn.front();
        EXPECT_EQ(drawn.text, c.lines);
        EXPECT_EQ(drawn.x, 200);
        EXPECT_EQ(drawn.y, 200);
        EXPECT_EQ(drawn.rect.Left, 200);
        EXPECT_EQ(drawn.rect.Top, 200);
        EXPECT_EQ(drawn.rect.Right, 4960 - 200);
        EXPECT_EQ(drawn.rect.Bottom, 7016 - 200);
        EXPECT_EQ(PrintForm->CheckBox1->isChecked(), c.text);
        EXPECT_EQ(PrintForm->CheckBox2->isChecked(), c.morse);
    }
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(PrintDialog, WithNothingTickedSaysSoAndPrintsNothing) {
    MainForm->CleanScreen->SetText("sos");
    // A first, successful print fills the buffer, so that an untouched buffer can later be told
    // from one emptied by the refused press.
    PrintForm->CheckBox1->setChecked(true);
    PrintForm->BitBtn1->click();
    const std::string printed = PrintForm->TexteAImprimer->Text();
    PrintForm->CheckBox1->setChecked(false);
    ClearBoxes();

    PrintForm->BitBtn1->click();

    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_FALSE(ShownBoxes()[0].error);
    EXPECT_EQ(ShownBoxes()[0].caption, QStringLiteral("Tiravo 2.0"));
    EXPECT_EQ(ShownBoxes()[0].text,
              QStringLiteral("Please, you have to select at least one field to print."));
    // The one document is that of the first press.
    EXPECT_EQ(Printer().documents.size(), 1u);
    EXPECT_EQ(PrintForm->TexteAImprimer->Text(), printed);
}

TEST_F(PrintDialog, BothPrintCommandsOpenItModallyAndItStaysOpenAfterPrinting) {
    for (QAction* command : {MainForm->Print1, MainForm->Print2}) {
        SCOPED_TRACE(command->objectName().toStdString());
        EXPECT_TRUE(command->isEnabled());
        const std::size_t before = Printer().documents.size();
        // Set up before the trigger below, which does not return until the dialog closes; the
        // lambda runs inside that modal loop.
        WhileModal(*PrintForm, [&] {
            EXPECT_TRUE(PrintForm->isVisible());
            EXPECT_TRUE(PrintForm->InModalLoop());
            PrintForm->CheckBox2->setChecked(true);
            // Two presses in one showing prove that printing does not close the dialog; they
            // account for the two documents counted at the end.
            PrintForm->BitBtn1->click();
            PrintForm->BitBtn1->click();
            EXPECT_TRUE(PrintForm->isVisible());
            EXPECT_TRUE(PrintForm->InModalLoop());
            // Ends the modal loop; without it trigger() would not come back.
            PrintForm->close();
        });
        command->trigger();
        EXPECT_FALSE(PrintForm->isVisible());
        EXPECT_EQ(Printer().documents.size(), before + 2);
    }
    // The ticks are there again at the next showing.
    WhileModal(*PrintForm, [&] {
        EXPECT_FALSE(PrintForm->CheckBox1->isChecked());
        EXPECT_TRUE(PrintForm->CheckBox2->isChecked());
        PrintForm->close();
    });
    MainForm->Print1->trigger();
}

TEST_F(PrintDialog, APrinterErrorReachesTheErrorBoxAndLeavesTheDialogAsItWas) {
    // Given without a full stop; the box is expected to show the message with one added.
    Printer().failure = "There is no default printer currently selected";
    MainForm->CleanScreen->SetText("sos");
    WhileModal(*PrintForm, [&] {
        PrintForm->CheckBox1->setChecked(true);
        PrintForm->BitBtn1->click();

        // An assertion here would leave the modal loop running.
        EXPECT_EQ(ShownBoxes().size(), 1u);
        // A loop and not an index, because the count above is only an EXPECT and the list may be
        // empty here.
        for (const ShownBox& box : ShownBoxes()) {
            EXPECT_TRUE(box.error);
            EXPECT_EQ(box.caption, QStringLiteral("Tiravo 2.0"));
            EXPECT_EQ(box.text, QStringLiteral("There is no default printer currently selected."));
        }
        EXPECT_TRUE(PrintForm->isVisible());
        EXPECT_TRUE(PrintForm->CheckBox1->isChecked());
        EXPECT_FALSE(PrintForm->CheckBox2->isChecked());
        // The buffer is filled even though printing failed.
        EXPECT_EQ(PrintForm->TexteAImprimer->Text(), std::string("sos\r\n") + kFooter);
        EXPECT_TRUE(Printer().documents.empty());

        // Once there is a printer, the next press prints.
        Printer().failure.clear();
        // The tick is still set, so the same dialog prints without further input.
        PrintForm->BitBtn1->click();
        EXPECT_EQ(Printer().documents.size(), 1u);
        PrintForm->close();
    });
    MainForm->Print1->trigger();
}

} // namespace
