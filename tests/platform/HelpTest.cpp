#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/HelpLink.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HelpFile.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace platform;

constexpr int kAnswerMs = 20000; // the viewer starts in far less; sanitizers are slow

// A help file with its table of contents at the top and the topic of help
// context 5 far below it.
class Help : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Reset();
        ASSERT_TRUE(m_dir.isValid());
        const QString file = WriteHelpFile(m_dir.path(), 5, QStringLiteral("The main window"));
        ASSERT_FALSE(file.isEmpty());
        Application().SetHelpFile(file);
        // A link of its own, and no viewer yet.
        Application().SetHelpViewer(Application().HelpViewer());
        ClearBoxes();
    }
    void TearDown() override { Application().SetHelpViewer(Application().HelpViewer()); }

    static bool Running(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

    QTemporaryDir m_dir;
};

TEST_F(Help, ShowsInAProgramOfItsOwnReusedForTheNextRequest) {
    QSignalSpy answers(&Application().Help(), &HelpLink::Answered);
    ASSERT_TRUE(Application().HelpContext(5));
    HelpAnswer answer = WaitForHelpAnswer(answers, kAnswerMs);
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(answer.title, QStringLiteral("Tiravo Help"));
    EXPECT_GT(answer.top, 0); // scrolled to the topic
    const qint64 viewer = Application().Help().ViewerProcessId();
    EXPECT_TRUE(Running(viewer));
    EXPECT_NE(viewer, QCoreApplication::applicationPid());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    }

    ASSERT_TRUE(Application().HelpCommand(3, 0));
    answer = WaitForHelpAnswer(answers, kAnswerMs);
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(answer.top, 0); // the table of contents
    EXPECT_EQ(Application().Help().ViewerProcessId(), viewer);
    EXPECT_TRUE(ShownBoxes().empty());
}

// A modal window of the program holds no sway over the help: F1 in it
// reaches the viewer, which answers while the modal loop runs, and the
// program's next request goes to the same viewer.
TEST_F(Help, AnswersBesideAModalWindow) {
    QSignalSpy answers(&Application().Help(), &HelpLink::Answered);
    TForm dialog;
    dialog.resize(200, 100);
    dialog.SetHelpContext(5);
    HelpAnswer first;
    HelpAnswer second;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        first = WaitForHelpAnswer(answers, kAnswerMs);
        Application().HelpCommand(3, 0);
        second = WaitForHelpAnswer(answers, kAnswerMs);
        dialog.SetModalResult(1);
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
    EXPECT_TRUE(first.shown);
    EXPECT_GT(first.top, 0);
    EXPECT_TRUE(second.shown);
    EXPECT_EQ(second.top, 0);
}

TEST_F(Help, ViewerEndsWithTheProgramAndAnEndedOneIsStartedAnew) {
    QSignalSpy answers(&Application().Help(), &HelpLink::Answered);
    ASSERT_TRUE(Application().HelpContext(5));
    ASSERT_TRUE(WaitForHelpAnswer(answers, kAnswerMs).shown);
    const qint64 first = Application().Help().ViewerProcessId();
    ASSERT_TRUE(Running(first));

    ::kill(pid_t(first), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(Application().Help().ViewerProcessId() == 0, kAnswerMs);
    ASSERT_TRUE(Application().HelpContext(5));
    EXPECT_TRUE(WaitForHelpAnswer(answers, kAnswerMs).shown);
    const qint64 second = Application().Help().ViewerProcessId();
    EXPECT_TRUE(Running(second));
    EXPECT_NE(second, first);

    // The program's link goes, as when the program ends.
    Application().SetHelpViewer(Application().HelpViewer());
    EXPECT_FALSE(Running(second));
}

TEST_F(Help, MissingFileOrViewerIsReportedAndChangesNothing) {
    Application().SetHelpFile(m_dir.filePath(QStringLiteral("missing.hlp")));
    EXPECT_FALSE(Application().HelpCommand(3, 0));
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_FALSE(ShownBoxes()[0].error);
    EXPECT_EQ(Application().Help().ViewerProcessId(), 0);

    ClearBoxes();
    const QString viewer = Application().HelpViewer();
    Application().SetHelpFile(m_dir.filePath(QStringLiteral("Tiravo.hlp")));
    Application().SetHelpViewer(m_dir.filePath(QStringLiteral("no-such-viewer")));
    EXPECT_FALSE(Application().HelpContext(5));
    ASSERT_EQ(ShownBoxes().size(), 1u);
    Application().SetHelpViewer(viewer);
}

} // namespace
