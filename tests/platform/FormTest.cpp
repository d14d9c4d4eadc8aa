#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/Guard.h"
#include "platform/RadioGroup.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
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
    // The whole frame is centred.
    const QRect frame = form.frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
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

// Enter presses the default button from any control that has no use for the
// key, the combo box included; a push button with the focus answers Enter,
// keypad Enter and Space itself. Without a default button Enter does nothing.
TEST_F(Form, EnterPressesTheFocusedButtonOrElseTheDefaultOne) {
    TForm form;
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);
    auto* combo = new TComboBox(central);
    combo->addItems({QStringLiteral("  Normal Morse"), QStringLiteral("  Inverted Morse")});
    auto* slider = new QSlider(Qt::Horizontal, central);
    auto* translate = new QPushButton(QStringLiteral("Translate"), central);
    auto* ok = new QPushButton(QStringLiteral("Ok"), central);
    auto* layout = new QVBoxLayout(central);
    for (QWidget* control : std::initializer_list<QWidget*>{combo, slider, translate, ok}) {
        layout->addWidget(control);
    }
    QSignalSpy translated(translate, &QPushButton::clicked);
    QSignalSpy oked(ok, &QPushButton::clicked);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const auto press = [](QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        control->setFocus();
        QTest::keyClick(control, key, modifiers);
    };
    // No default button: Enter presses nothing but a focused button.
    press(combo, Qt::Key_Return);
    EXPECT_EQ(translated.count() + oked.count(), 0);
    press(ok, Qt::Key_Return);
    EXPECT_EQ(oked.count(), 1);

    form.SetDefaultButton(translate);
    press(combo, Qt::Key_Return);
    EXPECT_EQ(translated.count(), 1);
    EXPECT_EQ(combo->ItemIndex(), 0);
    press(slider, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(translated.count(), 2);
    press(ok, Qt::Key_Return);
    press(ok, Qt::Key_Enter, Qt::KeypadModifier);
    press(ok, Qt::Key_Space);
    EXPECT_EQ(oked.count(), 4);
    EXPECT_EQ(translated.count(), 2);
    press(combo, Qt::Key_Return, Qt::ControlModifier); // not a plain Enter
    EXPECT_EQ(translated.count(), 2);
    ok->setEnabled(false);
    press(combo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(translated.count(), 3);
}

// The window's font, given to its client area by its form description,
// reaches every control there that does not set its own; one that sets only
// a size keeps the rest. The menu bar keeps the desktop's.
TEST_F(Form, WindowFontReachesEveryControlThatSetsNoneOfItsOwn) {
    TForm form;
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);
    form.setProperty("fontFamily", QStringLiteral("Liberation Sans"));
    form.setProperty("fontPixelSize", 11);
    auto* menu = form.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* group = new QGroupBox(QStringLiteral("Sound : intervel between..."), central);
    auto* label = new QLabel(QStringLiteral("letters"), group);
    auto* radios = new TRadioGroup(central);
    radios->setStyleSheet(QStringLiteral("font-size: 13px;"));
    radios->SetItems({"/", "space"});
    auto* ok = new QPushButton(QStringLiteral("Ok"), central);
    ok->setStyleSheet(QStringLiteral("font: bold 11px;"));
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(group);
    layout->addWidget(radios);
    layout->addWidget(ok);
    new QVBoxLayout(group);
    group->layout()->addWidget(label);
    form.ApplyFormDescription();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    struct {
        QWidget* control;
        int pixels;
        bool bold;
    } cases[] = {{group, 11, false},
                 {label, 11, false},
                 {radios, 13, false},
                 {radios->Button(0), 13, false},
                 {radios->Button(1), 13, false},
                 {ok, 11, true}};
    for (const auto& c : cases) {
        const QFontInfo font(c.control->font());
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.control->metaObject()->className();
        EXPECT_EQ(font.bold(), c.bold) << c.control->metaObject()->className();
        // A style sheet that sets part of a control's font takes the rest
        // from the desktop's.
        if (c.control->styleSheet().isEmpty() &&
            c.control->parentWidget()->styleSheet().isEmpty()) {
            EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"))
                << c.control->metaObject()->className();
        }
    }
    EXPECT_EQ(QFontInfo(form.menuBar()->font()).pixelSize(),
              QFontInfo(QApplication::font(form.menuBar())).pixelSize());
    EXPECT_NE(menu, nullptr);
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
