#include "platform/ComboBox.h"
#include "platform/Form.h"
#include "platform/Memo.h"
#include "platform/RadioGroup.h"
#include "platform/StatusBar.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(Memo, TextHoldsCrLfBetweenLines) {
    TMemo memo;
    memo.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(memo.blockCount(), 4);
    memo.SetText("caf\xC3\xA9");
    EXPECT_EQ(memo.Text(), "caf\xC3\xA9");
}

TEST(Memo, SelectionCountsCharactersOfTheCrLfText) {
    TMemo memo;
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
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(memo->Text(), "SOS\r\n");
}

TEST(ComboBox, ItemIndexOutOfRangeChoosesNoneAndCodeFiresNoChange) {
    TComboBox combo;
    combo.addItems({QStringLiteral("  Normal Morse"), QStringLiteral("  Inverted Morse")});
    QSignalSpy changes(&combo, &TComboBox::Change);
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(changes.count(), 0);
    combo.SetItemIndex(0);
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down); // a user's choice
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
}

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

TEST(StatusBar, PanelsKeepTheirTexts) {
    TStatusBar bar;
    bar.SetPanels({300, 50});
    bar.SetPanelText(0, QStringLiteral(" a"));
    EXPECT_EQ(bar.PanelText(0), QStringLiteral(" a"));
    EXPECT_EQ(bar.PanelText(1), QString());
    EXPECT_THROW(bar.PanelText(2), std::out_of_range);
}

} // namespace
