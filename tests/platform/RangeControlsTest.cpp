/*
 * Drives the track bar, up-down, labeled edit and status bar through their setters and through
 * simulated keys and clicks, then compares position, text and signals. The up-down and its edit
 * are tested as a pair in one shared window, because each reads or changes the other: typing moves
 * the position, and a new position rewrites the text. The status bar test counts paint events to
 * tell a scheduled repaint from an immediate one.
 */
#include "platform/LabeledEdit.h"
#include "platform/StatusBar.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(TrackBar, SetPositionClampsAndSignalsOnlyARealChange) {
    TTrackBar bar;
    bar.setRange(-10, 0);
    bar.SetPosition(-5);
    QSignalSpy changes(&bar, &TTrackBar::Change);
    struct {
        int set;
        int position;
        int changes;
    } cases[] = {{-5, -5, 0}, {-4, -4, 1}, {7, 0, 2}, {9, 0, 2}, {-20, -10, 3}, {-10, -10, 3}};
    for (const auto& c : cases) {
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.Position(), c.position) << c.set;
        EXPECT_EQ(changes.count(), c.changes) << c.set;
    }
    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Right); // the user moves it
    EXPECT_EQ(bar.Position(), -9);
    EXPECT_EQ(changes.count(), 4);
}

// The hint and its visibility are kept apart: hiding empties the tooltip but not the hint, so
// showing it again needs no new text.
TEST(TrackBar, HintIsTheTooltipOnlyWhileShownAndNotEmpty) {
    TTrackBar bar;
    bar.SetShowHint(true);
    EXPECT_EQ(bar.toolTip(), QString());
    bar.SetHint(QStringLiteral("Fast"));
    EXPECT_EQ(bar.Hint(), QStringLiteral("Fast"));
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Fast"));
    bar.SetShowHint(false);
    EXPECT_EQ(bar.toolTip(), QString());
    EXPECT_EQ(bar.Hint(), QStringLiteral("Fast"));
    bar.SetShowHint(true);
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Fast"));
}

// An up-down and its edit on one window, the edit named in the description
// and created after the up-down, as a form description may do.
struct UpDownWindow {
    QWidget window;
    // The window is the Qt parent of both controls and deletes them, so the raw pointers here own
    // nothing.
    TUpDown* upDown = new TUpDown(&window);
    TLabeledEdit* edit = nullptr;

    UpDownWindow() {
        upDown->SetMin(1);
        upDown->SetMax(99);
        upDown->SetPosition(1);
        // No edit of this name exists yet, so the association can only be resolved later, once the
        // edit has been created and named.
        upDown->SetAssociateName(QStringLiteral("LabeledEdit1"));
        edit = new TLabeledEdit(&window);
        edit->setObjectName(QStringLiteral("LabeledEdit1"));
        edit->setMaxLength(2);
        edit->SetText("1");
        upDown->setGeometry(60, 0, 16, 24);
        edit->setGeometry(20, 0, 40, 24);
        window.show();
    }
};

TEST(UpDown, SetPositionClampsIntoTheRangeAndWritesTheEdit) {
    UpDownWindow w;
    // Found by its name, the edit keeps what was typed into it.
    w.edit->SetText("42");
    EXPECT_EQ(w.upDown->Position(), 42);
    EXPECT_EQ(w.edit->Text(), "42");
    // Out-of-range values clamp to 1 or 99. The row 65537 guards against cutting to 16 bits, which
    // would turn it into 1 and give the lower bound instead of 99.
    struct {
        int set;
        int position;
        const char* text;
    } cases[] = {{50, 50, "50"},    {0, 1, "1"},       {100, 99, "99"}, {-32768, 1, "1"},
                 {32767, 99, "99"}, {65537, 99, "99"}, {7, 7, "7"}};
    for (const auto& c : cases) {
        w.upDown->SetPosition(c.set);
        EXPECT_EQ(w.upDown->Position(), c.position) << c.set;
        EXPECT_EQ(w.edit->Text(), c.text) << c.set;
    }
    EXPECT_EQ(w.upDown->Associate(), w.edit);
}

TEST(UpDown, ArrowsAndKeysStepWithinTheRangeFromWhatWasTyped) {
    UpDownWindow w;
    QTest::mouseClick(w.upDown->DownButton(), Qt::LeftButton);
    EXPECT_EQ(w.edit->Text(), "1"); // no wrap below Min
    QTest::mouseClick(w.upDown->UpButton(), Qt::LeftButton);
    EXPECT_EQ(w.edit->Text(), "2");

    w.edit->setFocus();
    // With everything selected, the typed digits replace the old text; otherwise they would be
    // added to it under the limit of two characters.
    w.edit->selectAll();
    QTest::keyClicks(w.edit, "98");
    EXPECT_EQ(w.upDown->Position(), 98);
    QTest::keyClick(w.edit, Qt::Key_Up);
    QTest::keyClick(w.edit, Qt::Key_Up);
    EXPECT_EQ(w.edit->Text(), "99"); // no wrap above Max
    QTest::keyClick(w.edit, Qt::Key_Down);
    EXPECT_EQ(w.upDown->Position(), 98);

    // Text that is no number leaves the last position standing.
    w.edit->SetText("ab");
    EXPECT_EQ(w.upDown->Position(), 98);
    // The step starts from the 98 that was kept, not from the text, and writes 99 over the
    // letters.
    QTest::mouseClick(w.upDown->UpButton(), Qt::LeftButton);
    EXPECT_EQ(w.edit->Text(), "99");

    // With wrapping on, a step up from Max = 99 goes round to Min = 1.
    w.upDown->SetWrap(true);
    QTest::mouseClick(w.upDown->UpButton(), Qt::LeftButton);
    EXPECT_EQ(w.edit->Text(), "1");
}

TEST(LabeledEdit, LabelSitsOnTheLeftAndMaxLengthCapsTheText) {
    UpDownWindow w;
    w.edit->SetLabelCaption(QStringLiteral("Max length : "));
    QLabel* label = w.edit->EditLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &w.window);
    EXPECT_EQ(label->text(), QStringLiteral("Max length : "));
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge where
    // the gap to the edit starts.
    EXPECT_EQ(label->geometry().right() + 1 + TLabeledEdit::kLabelSpacing, w.edit->x());
    EXPECT_NEAR(label->geometry().center().y(), w.edit->geometry().center().y(), 1);
    // The label is a sibling of the edit, not its child, so it has to be moved and hidden along
    // with it explicitly.
    w.edit->move(30, 40);
    EXPECT_EQ(label->geometry().right() + 1 + TLabeledEdit::kLabelSpacing, 30);
    EXPECT_TRUE(label->isVisible());
    w.edit->hide();
    EXPECT_FALSE(label->isVisible());

    w.edit->show();
    w.edit->SetText("123");
    EXPECT_EQ(w.edit->Text(), "12");
    w.edit->setFocus();
    w.edit->selectAll();
    // The limit holds for typing as well: of the three keys only the first two fit.
    QTest::keyClicks(w.edit, "-57");
    EXPECT_EQ(w.edit->Text(), "-5");
}

TEST(StatusBar, SimplePanelShowsItsTextAndUpdatePaintsAtOnce) {
    QWidget window;
    auto* bar = new TStatusBar(&window);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->SetPanels({100, 50});
    bar->SetPanelText(0, QStringLiteral("panel"));
    bar->SetSimplePanel(true);
    bar->SetSimpleText(QStringLiteral("  Generating the sentence... please wait..."));
    bar->setGeometry(0, 0, 300, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Paints left over from showing the window are worked off here, so that they are not counted
    // below.
    QApplication::processEvents();

    auto* simple = bar->findChild<QLabel*>(QStringLiteral("StatusBar1_simple"));
    ASSERT_NE(simple, nullptr);
    EXPECT_TRUE(simple->isVisible());
    EXPECT_FALSE(bar->findChild<QLabel*>(QStringLiteral("StatusBar1_panel0"))->isVisible());
    EXPECT_EQ(bar->SimpleText(), QStringLiteral("  Generating the sentence... please wait..."));
    EXPECT_EQ(bar->PanelText(0), QStringLiteral("panel"));

    // Counts the paints of the simple panel while no events are processed.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            // Returning false lets the event go on to the label, which still paints itself.
            return false;
        }
    } counter;
    simple->installEventFilter(&counter);
    bar->SetSimpleText(QStringLiteral("  Translating the sentence... please wait..."));
    // The new text alone only schedules a paint; Update must carry it out without the event loop,
    // as a caller busy with long work needs.
    EXPECT_EQ(counter.paints, 0);
    bar->Update();
    EXPECT_GE(counter.paints, 1);
    simple->removeEventFilter(&counter);
}

} // namespace
