#include "platform/Screen.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with a menu "&Options", a command on F1 and a field with the focus.
class PendingInput : public ::testing::Test {
protected:
    void SetUp() override {
        m_options = m_window.menuBar()->addMenu(QStringLiteral("&Options"));
        m_options->addAction(QStringLiteral("&Listen"));
        m_help = new QAction(QStringLiteral("Help"), &m_window);
        m_help->setShortcut(Qt::Key_F1);
        m_window.addAction(m_help);
        m_field = new QLineEdit(&m_window);
        m_window.setCentralWidget(m_field);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_field->setFocus();
    }

    // Queues a key press and its release, as the window system would have
    // while the program was busy.
    void Queue(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = {}) {
        QCoreApplication::postEvent(m_field, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
        QCoreApplication::postEvent(m_field,
                                    new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
    }

    QMainWindow m_window;
    QMenu* m_options = nullptr;
    QAction* m_help = nullptr;
    QLineEdit* m_field = nullptr;
};

TEST_F(PendingInput, ShortcutsAccessKeysTextAndClicksQueuedMeanwhileAreDropped) {
    QSignalSpy helped(m_help, &QAction::triggered);
    Queue(Qt::Key_F1);
    Queue(Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    Queue(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const QPoint middle = m_field->rect().center();
    QCoreApplication::postEvent(
        m_field, new QMouseEvent(QEvent::MouseButtonPress, middle, m_field->mapToGlobal(middle),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    platform::DiscardPendingInput();
    QCoreApplication::processEvents();

    EXPECT_EQ(helped.count(), 0);
    EXPECT_FALSE(m_options->isVisible());
    EXPECT_EQ(m_field->text(), QString());

    // The same keys, not dropped, do what they do: the test can see it.
    Queue(Qt::Key_F1);
    Queue(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::processEvents();
    EXPECT_EQ(helped.count(), 1);
    EXPECT_EQ(m_field->text(), QStringLiteral("a"));
}

} // namespace
