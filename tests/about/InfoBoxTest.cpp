/*
 * Tests the About box through the main window's menu: how it opens and closes, its keys, its link,
 * its help topic and its fonts. Most tests go through OpenWith, which runs their checks while the
 * box is modal and turns the way it closed into a number: 1 when OK ended it, 0 when the test's
 * own steps left it open. The font test shows the box without a modal loop and hides it again
 * itself.
 */
#include "about/InfoUnit.h"

#include "app/MainUnit.h"
#include "platform/Application.h"
#include "platform/HelpLink.h"
#include "tests/about/StandInDesktop.h"
#include "tests/support/AppFixture.h"
#include "tests/support/HelpFile.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// The main window and the About box, as the program creates them.
class InfoBox : public AppTest {
protected:
    // Both are needed, because the box is opened by the main window's menu item.
    Windows Created() const override { return {Window::Main, Window::Info}; }

    /// Opens the box as Help > About does, runs `inside` once its loop runs,
    /// and returns the box's modal result; a box still open afterwards is
    /// closed with OK and counts as 0.
    static int OpenWith(const std::function<void()>& inside) {
        bool stillOpen = false;
        // Arranged before the menu item is triggered, because that call returns only after the box
        // has closed; anything to be checked in the open box must run from here.
        WhileModal(*InfoForm, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(InfoForm));
            inside();
            // Lets events still queued by the steps take effect before the result is read.
            QApplication::processEvents();
            // A result of 0 means that nothing has closed the box. Clicking OK ends the modal
            // loop, without which the trigger below would not return; the flag keeps that click
            // from being reported as the test's own.
            if (InfoForm->ModalResult() == 0) {
                stillOpen = true;
                InfoForm->BitBtn3->click();
            }
        });
        MainForm->About1->trigger();
        EXPECT_FALSE(InfoForm->isVisible());
        return stillOpen ? 0 : InfoForm->ModalResult();
    }
};

TEST_F(InfoBox, HelpAboutShowsTheBoxModallyWithoutBorderIcons) {
    EXPECT_TRUE(MainForm->About1->isEnabled());
    EXPECT_EQ(OpenWith([] {
                  EXPECT_TRUE(InfoForm->isVisible());
                  EXPECT_EQ(QApplication::activeModalWidget(), InfoForm);
                  EXPECT_EQ(InfoForm->windowTitle(), QStringLiteral("Info..."));
                  EXPECT_EQ(InfoForm->size(), QSize(434, 239));
                  // The mask joins the close, system menu, minimize and maximize hints, so a
                  // single one of them set fails the check.
                  EXPECT_FALSE(InfoForm->windowFlags() &
                               (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinMaxButtonsHint));
                  QTest::mouseClick(InfoForm->BitBtn3, Qt::LeftButton);
              }),
              1);
}

TEST_F(InfoBox, EnterClosesOnlyWhileOkHasTheFocusAndEscapeNever) {
    // The box opens with the focus on the page control, first in the tab
    // order; Tab brings it to OK.
    EXPECT_EQ(OpenWith([] {
                  // Focus can arrive a little after the window becomes active, so this waits for
                  // it instead of checking once.
                  QTRY_VERIFY(QApplication::focusWidget() != nullptr);
                  EXPECT_TRUE(InfoForm->PageControl1->isAncestorOf(QApplication::focusWidget()));
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
                  // Still 0 after both keys: neither closes the box from the page control.
                  EXPECT_EQ(InfoForm->ModalResult(), 0);
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                  EXPECT_EQ(QApplication::focusWidget(), InfoForm->BitBtn3);
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
              }),
              1);
    // Even with the focus on OK, Escape leaves the box open, so OpenWith has to close it and gives
    // 0.
    EXPECT_EQ(OpenWith([] {
                  InfoForm->BitBtn3->setFocus();
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
              }),
              0);
    // Qt has separate codes for the main Enter key and the keypad's. Each needs an opening of its
    // own, since the first key already closes the box.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        EXPECT_EQ(OpenWith([key] {
                      InfoForm->BitBtn3->setFocus();
                      QTest::keyClick(QApplication::focusWidget(), key);
                  }),
                  1)
            << key;
    }
}

TEST_F(InfoBox, ReopensOnTheAboutPageWithTheLinkStillWorking) {
    // A second page, so that the box can be left on another one.
    InfoForm->PageControl1->addTab(new QWidget, QStringLiteral("Other"));
    // This opening only leaves the box on the second page; the check after it proves that closing
    // does not reset the page, so the return to page 0 must come from the next opening.
    OpenWith([] { InfoForm->PageControl1->setCurrentIndex(1); });
    EXPECT_EQ(InfoForm->PageControl1->currentIndex(), 1);

    // Must exist before the link is clicked, since the addresses opened are read from it
    // afterwards.
    StandInDesktop desktop;
    EXPECT_EQ(OpenWith([&] {
                  EXPECT_EQ(InfoForm->PageControl1->currentIndex(), 0);
                  EXPECT_EQ(InfoForm->PageControl1->tabText(0), QStringLiteral("About"));
                  QTest::mouseClick(InfoForm->URLLabel1, Qt::LeftButton, {}, QPoint(2, 2));
                  EXPECT_TRUE(InfoForm->isVisible()) << "the link leaves the box open";
              }),
              0);
    // Stops the test here when nothing was opened, as reading the first element of an empty list
    // would be undefined.
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl(InfoForm->URLLabel1->Caption()));
}

TEST_F(InfoBox, F1OpensHelpTopicOne) {
    QTemporaryDir dir;
    // Writes a help file for topic 1, the same number as the box's help context checked below.
    const QString file = WriteHelpFile(dir.path(), 1, QStringLiteral("The About box"));
    ASSERT_FALSE(file.isEmpty());
    platform::Application().SetHelpFile(file);
    EXPECT_EQ(InfoForm->HelpContext(), 1);

    // The help viewer is a program of its own: it answers each request.
    QSignalSpy answers(&platform::Application().Help(), &platform::HelpLink::Answered);
    OpenWith([] { QTest::keyClick(InfoForm->BitBtn3, Qt::Key_F1); });
    const platform::HelpAnswer answer = WaitForHelpAnswer(answers);
    EXPECT_TRUE(answer.shown);
    EXPECT_GT(answer.top, 0); // scrolled to the topic
}

TEST_F(InfoBox, LinkKeepsThePlatformFontWhileTheBoxIsArialTwelvePixels) {
    InfoForm->SetVisible(true);
    const QFont box = InfoForm->Label7->font();
    // QFontInfo reports the font really in use, while family() on the font gives the one asked
    // for, so the next check does not need Arial to be installed.
    EXPECT_EQ(QFontInfo(box).pixelSize(), 12);
    EXPECT_EQ(box.family(), QStringLiteral("Arial"));
    EXPECT_EQ(InfoForm->Label4->font(), box);

    // Compared with the application's font instead of fixed values, so the test follows whatever
    // font the platform sets.
    const QFont link = InfoForm->URLLabel1->font();
    EXPECT_EQ(link.family(), QApplication::font().family());
    EXPECT_EQ(link.pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_TRUE(link.underline());
    EXPECT_EQ(InfoForm->URLLabel1->URLType(), utHTTP);
    EXPECT_TRUE(InfoForm->URLLabel1->Caption().startsWith(QStringLiteral("http://")));

    const QFont ok = InfoForm->BitBtn3->font();
    EXPECT_EQ(QFontInfo(ok).pixelSize(), 15);
    EXPECT_TRUE(ok.bold());

    // The notice takes its two lines within its frame.
    const QRect frame = InfoForm->Label7->contentsRect();
    // Measures the text with the label's own font, wrapped to the frame's width. A line too many
    // would make the height exceed the frame, and a word too long to wrap would exceed the width.
    const QRect needed = QFontMetrics(box).boundingRect(frame, Qt::AlignCenter | Qt::TextWordWrap,
                                                        InfoForm->Label7->text());
    EXPECT_LE(needed.height(), frame.height());
    EXPECT_LE(needed.width(), frame.width());
    EXPECT_EQ(InfoForm->Label7->text().count(QLatin1Char('\n')), 1);
    InfoForm->SetVisible(false);
}

} // namespace
