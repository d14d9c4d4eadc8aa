#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Guard.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform;

struct Counted : TForm {
    Counted() {
        resize(200, 100);
        connect(this, &TForm::Shown, this, [this] { events += "show;"; });
        connect(this, &TForm::Activated, this, [this] { events += "activate;"; });
    }
    std::string events;
};

// Each test starts from a fresh application object: no earlier Terminate, no
// main or active form.
class Form : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Reset();
        ClearBoxes();
    }
    void TearDown() override { Application().Reset(); }
};

TEST_F(Form, ShowModalEndsOnceTheHandlerThatSetTheResultHasReturned) {
    Counted form;
    bool handlerFinished = false;
    QTimer::singleShot(0, &form, [&] {
        form.SetModalResult(1);
        EXPECT_TRUE(form.isVisible()); // still up while the handler runs
        handlerFinished = true;
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_TRUE(handlerFinished);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.events, "show;activate;");
}

TEST_F(Form, CloseBoxOfAModalWindowGivesResultTwo) {
    Counted form;
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form, ActivationComesWithModalShowingAndFocusFromAnotherWindowOnly) {
    // The window system confirms each activation later; the handler has
    // run already and does not run again for it.
    Counted main;
    Counted other;
    main.Show();
    EXPECT_EQ(main.events, "show;activate;");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    other.Show();
    EXPECT_EQ(other.events, "show;activate;");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    main.Show(); // the focus comes back from another window of the program
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(main.events, "show;activate;activate;");
    EXPECT_EQ(other.events, "show;activate;");

    // Coming back from another program: the window system deactivates, then
    // activates the same window again.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&main, &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&main, &activate);
    EXPECT_EQ(main.events, "show;activate;activate;");

    // A modal window that closes gives the focus back to the one before.
    QTimer::singleShot(0, &other, [&] { other.SetModalResult(1); });
    other.ShowModal();
    EXPECT_EQ(main.events, "show;activate;activate;activate;");
}

TEST_F(Form, CentredAtFirstShowingThenBackWhereItWas) {
    Counted form;
    form.Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.pos(), area.center() - QPoint(100, 50));
    form.move(10, 20);
    form.close();
    EXPECT_FALSE(form.isVisible());
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
}

TEST_F(Form, ErrorInTheCloseHandlerKeepsTheMainWindowOpen) {
    ClearBoxes();
    Counted main;
    Application().SetMainForm(&main);
    main.Show();
    main.OnClose = [] { throw std::runtime_error("Failed to set data for 'Track mode'"); };
    main.Close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(Application().Terminated());
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].error);
    EXPECT_EQ(ShownBoxes()[0].caption, QStringLiteral("Tiravo 2.0"));
    EXPECT_EQ(ShownBoxes()[0].text, QStringLiteral("Failed to set data for 'Track mode'"));

    main.OnClose = nullptr;
    main.Close();
    EXPECT_TRUE(Application().Terminated());
    Application().SetMainForm(nullptr);
}

TEST_F(Form, ProgramEndingEndsAModalLoopWithResultTwo) {
    Counted form;
    QTimer::singleShot(0, &form, [] { Application().Terminate(); });
    EXPECT_EQ(form.ShowModal(), 2);
}

TEST_F(Form, EveryLoopBeingToldToEndEndsAModalLoopWithResultTwo) {
    Counted form;
    QTimer::singleShot(0, &form, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_FALSE(form.isVisible());
}

TEST(Guarded, ErrorsEscapingAHandlerGoToTheErrorBoxAndTheProgramGoesOn) {
    ClearBoxes();
    bool after = false;
    Guarded([&] {
        throw std::runtime_error("The device is not ready");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].text, QStringLiteral("The device is not ready."));
}

} // namespace
