#include "about/InfoUnit.h"

#include "platform/Application.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class InfoBox : public ::testing::Test {
protected:
    void SetUp() override {
        ClearBoxes();
        m_info = platform::CreateForm(InfoForm);
    }
    void TearDown() override {
        platform::Application().SetMainForm(nullptr);
        m_info.reset();
    }

    /// Shows the box modally, runs `inside` once its loop runs, and returns
    /// the modal result; a box still open afterwards is closed with OK and
    /// counts as 0.
    static int ShowModalWith(const std::function<void()>& inside) {
        bool stillOpen = false;
        QTimer::singleShot(0, InfoForm, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(InfoForm));
            inside();
            QApplication::processEvents();
            if (InfoForm->ModalResult() == 0) {
                stillOpen = true;
                InfoForm->BitBtn3->click();
            }
        });
        const int result = InfoForm->ShowModal();
        return stillOpen ? 0 : result;
    }

private:
    std::unique_ptr<TInfoForm> m_info;
};

TEST_F(InfoBox, OkClosesWithResultOne) {
    EXPECT_EQ(ShowModalWith([] { QTest::mouseClick(InfoForm->BitBtn3, Qt::LeftButton); }), 1);
    EXPECT_FALSE(InfoForm->isVisible());
}

TEST_F(InfoBox, EnterClosesOnlyWhileOkHasTheFocusAndEscapeNever) {
    EXPECT_EQ(ShowModalWith([] {
                  InfoForm->BitBtn3->setFocus();
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
              }),
              0);
    EXPECT_EQ(ShowModalWith([] {
                  InfoForm->PageControl1->setFocus();
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
              }),
              0);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        EXPECT_EQ(ShowModalWith([key] {
                      InfoForm->BitBtn3->setFocus();
                      QTest::keyClick(QApplication::focusWidget(), key);
                  }),
                  1)
            << key;
    }
}

TEST_F(InfoBox, F1OpensHelpTopicOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tiravo.hlp"));
    QFile help(file);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    QByteArray html = "<html><body><p>Contents</p>";
    for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
    html += "<a name=\"context-1\"></a><p>The About box</p></body></html>";
    help.write(html);
    help.close();
    platform::Application().SetHelpFile(file);
    EXPECT_EQ(InfoForm->HelpContext(), 1);

    QTextBrowser* browser = nullptr;
    ShowModalWith([&browser] {
        QTest::keyClick(InfoForm->BitBtn3, Qt::Key_F1);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("HelpViewer") && top->isVisible()) {
                browser = top->findChild<QTextBrowser*>();
            }
        }
        ASSERT_NE(browser, nullptr);
        EXPECT_GT(browser->verticalScrollBar()->value(), 0); // scrolled to the topic
        browser->window()->hide();
    });
    EXPECT_NE(browser, nullptr);
}

TEST_F(InfoBox, LinkKeepsThePlatformFontWhileTheBoxIsArialTwelvePixels) {
    InfoForm->Show();
    const QFont box = InfoForm->Label7->font();
    EXPECT_EQ(QFontInfo(box).pixelSize(), 12);
    EXPECT_EQ(box.family(), QStringLiteral("Arial"));
    EXPECT_EQ(InfoForm->Label4->font(), box);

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
    const QRect needed = QFontMetrics(box).boundingRect(frame, Qt::AlignCenter | Qt::TextWordWrap,
                                                        InfoForm->Label7->text());
    EXPECT_LE(needed.height(), frame.height());
    EXPECT_LE(needed.width(), frame.width());
    EXPECT_EQ(InfoForm->Label7->text().count(QLatin1Char('\n')), 1);
    InfoForm->SetVisible(false);
}

} // namespace
