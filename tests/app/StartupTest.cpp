// The program's first seconds: the splash shown by the main window's timer,
// its count, and the main window made visible at its end. Time runs on the
// real event loop; the intervals are the program's own.
#include "platform/ImageList.h"
#include "platform/Strings.h"
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kLimit = 15000; // generous: the whole start-up takes 3.8 s

/// The windows created as the program creates them, hidden, with the main
/// window's 500 ms timer running; `events` records what the splash and the
/// main window go through.
class Startup : public AppTest {
protected:
    Windows Created() const override { return {Window::Main, Window::Intro, Window::Settings}; }
    bool SkipsSplash() const override { return false; }

    void SetUp() override {
        AppTest::SetUp();
        // Bound after the windows' own handlers, so these see their effect.
        QObject::connect(IntroForm, &platform::TForm::Shown, [this] { events += "splash shown;"; });
        QObject::connect(IntroForm, &platform::TForm::Activated,
                         [this] { events += "splash " + Count() + ";"; });
        QObject::connect(IntroForm->WaitingTimer, &QTimer::timeout, [this] {
            events += "tick " + Count() + (MainForm->isVisible() ? " main" : "") + ";";
            if (onTick) onTick(Count());
        });
        QObject::connect(MainForm, &platform::TForm::Shown, [this] {
            events += "main shown;";
            soundFileWhenShown = SoundFile;
        });
        QObject::connect(MainForm, &platform::TForm::Activated, [this] {
            events += "main activated;";
            EXPECT_EQ(SoundFile, ExpectedSoundFile());
        });
    }

    static std::string Count() { return platform::ToStd(IntroForm->Waiting->text()); }

    static std::string ExpectedSoundFile() {
        return SoundFileFor(platform::ToStd(platform::Application().ExeName()));
    }

    /// Lets the start-up run until the main window is visible.
    static void WaitForMainWindow() { QTRY_VERIFY_WITH_TIMEOUT(MainForm->isVisible(), kLimit); }

    /// Activates `form` as the window system does when the focus comes to it.
    static void WindowSystemActivates(QWidget* form) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form, &activate);
    }

    std::string events;
    std::string soundFileWhenShown = "not shown";
    /// Runs after each tick of the count, with the count it left.
    std::function<void(const std::string&)> onTick;
};

const std::string kWholeStartup =
    "splash shown;splash 2;tick 1;tick 0;main shown;main activated;tick 0 main;";

TEST_F(Startup, SplashCountsTwoOneZeroThenTheMainWindowAppearsOnTheThirdTick) {
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(MainForm->ShowIntroFormTimer->isActive());
    EXPECT_TRUE(SoundFile.empty());

    WaitForMainWindow();

    EXPECT_EQ(events, kWholeStartup);
    EXPECT_EQ(soundFileWhenShown, ""); // the show handler runs before the activation
    EXPECT_EQ(IntroForm->ModalResult(), 1);
    EXPECT_FALSE(IntroForm->isVisible());
    EXPECT_EQ(platform::Application().ActiveForm(), MainForm);
    QTRY_COMPARE(QApplication::activeWindow(), MainForm);
    EXPECT_EQ(QApplication::focusWidget(), MainForm->CleanScreen);
    EXPECT_FALSE(MainForm->ShowIntroFormTimer->isActive());
    EXPECT_FALSE(IntroForm->IntroTimer->isActive());
    EXPECT_FALSE(IntroForm->WaitingTimer->isActive());
    EXPECT_FALSE(IntroForm->Waiting->isVisibleTo(IntroForm)); // the count is never shown
    EXPECT_EQ(platform::ImageIndex(MainForm->Edit1->menuAction()), 16);
    EXPECT_TRUE(ShownBoxes().empty());

    // Nothing shows the splash again.
    QTest::qWait(1500);
    EXPECT_EQ(events, kWholeStartup);
}

// Timers of whole ticks are counted precisely: Qt's coarse timers may be 5 %
// off, which would keep the splash up anywhere from 3.1 to 3.5 s.
TEST_F(Startup, EveryTimerOfTheWindowsIsPrecise) {
    for (QTimer* timer :
         {MainForm->ShowIntroFormTimer, IntroForm->IntroTimer, IntroForm->WaitingTimer}) {
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << timer->objectName().toStdString();
    }
    // Any other timer of the windows' own too (Qt's have no name).
    for (QWidget* window : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(IntroForm)}) {
        for (QTimer* timer : window->findChildren<QTimer*>()) {
            if (timer->objectName().isEmpty()) continue;
            EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << timer->objectName().toStdString();
        }
    }
}

TEST_F(Startup, SwitchingToAnotherProgramAndBackNeitherRestartsNorStopsTheCount) {
    onTick = [&](const std::string& count) {
        if (count != "1") return;
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(IntroForm, &deactivate);
        WindowSystemActivates(IntroForm);
        events += "away and back;";
        EXPECT_EQ(Count(), "1");
        EXPECT_TRUE(IntroForm->WaitingTimer->isActive());
    };
    WaitForMainWindow();
    EXPECT_EQ(events, "splash shown;splash 2;tick 1;away and back;tick 0;main shown;"
                      "main activated;tick 0 main;");
}

TEST_F(Startup, FocusComingFromAnotherWindowOfTheProgramRestartsTheCountAtTwo) {
    platform::TForm other;
    bool restarted = false;
    onTick = [&](const std::string& count) {
        if (count != "1" || restarted) return;
        restarted = true;
        WindowSystemActivates(&other);
        WindowSystemActivates(IntroForm);
    };
    WaitForMainWindow();
    EXPECT_EQ(events, "splash shown;splash 2;tick 1;splash 2;tick 1;tick 0;main shown;"
                      "main activated;tick 0 main;");
    EXPECT_EQ(IntroForm->ModalResult(), 1);
}

TEST_F(Startup, SoundFileStaysTheSameAcrossActivations) {
    WaitForMainWindow();
    const std::string first = SoundFile;
    EXPECT_EQ(first, ExpectedSoundFile());
    EXPECT_EQ(first.substr(first.size() - 11), "//sound.wav");

    platform::TForm other;
    for (int round = 0; round < 3; ++round) {
        WindowSystemActivates(&other);
        WindowSystemActivates(MainForm);
    }
    EXPECT_EQ(events, kWholeStartup + "main activated;main activated;main activated;");
    EXPECT_EQ(SoundFile, first);
}

TEST_F(Startup, ClosingTheSplashEndsItsModalLoopButTheCountGoesOnUnseen) {
    onTick = [&](const std::string& count) {
        if (count == "1") {
            IntroForm->close(); // the window system's close keystroke
            events += "closed;";
        }
    };
    // The splash's modal loop returns into the main window's timer handler.
    QTRY_VERIFY_WITH_TIMEOUT(events.find("closed;") != std::string::npos && !IntroForm->isVisible(),
                             kLimit);
    EXPECT_EQ(IntroForm->ModalResult(), 2);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(IntroForm->WaitingTimer->isActive());
    EXPECT_FALSE(MainForm->isVisible());

    WaitForMainWindow();
    EXPECT_EQ(events, "splash shown;splash 2;tick 1;closed;tick 0;main shown;"
                      "main activated;tick 0 main;");
    EXPECT_FALSE(IntroForm->isVisible());
    EXPECT_EQ(platform::Application().ActiveForm(), MainForm);
}

class TerminationDuringTheSplash : public Startup, public ::testing::WithParamInterface<int> {};

TEST_P(TerminationDuringTheSplash, ClosesTheMainWindowAndEndsTheProgramWithoutShowingIt) {
    platform::Application().Initialize();
    MainForm->OnClose = [this, own = MainForm->OnClose] {
        events += "main closes;";
        if (own) own();
    };
    onTick = [&](const std::string& count) {
        if (count == "1") std::raise(GetParam());
    };
    QTimer::singleShot(kLimit, MainForm, [] {
        ADD_FAILURE() << "the program did not end";
        platform::Application().Terminate();
    });

    // The message loop, as the program runs it; it returns when the program ends.
    EXPECT_EQ(platform::Application().Run(), 0);

    EXPECT_EQ(events, "splash shown;splash 2;tick 1;main closes;");
    EXPECT_TRUE(platform::Application().Terminated());
    EXPECT_EQ(IntroForm->ModalResult(), 2);
    EXPECT_FALSE(IntroForm->isVisible());
    EXPECT_FALSE(MainForm->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationDuringTheSplash,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP));

struct SoundFileCase {
    const char* exeName;
    const char* soundFile;
};

class SoundFilePath : public ::testing::TestWithParam<SoundFileCase> {};

TEST_P(SoundFilePath, IsTheProgramsFolderFollowedBySlashSoundWav) {
    EXPECT_EQ(SoundFileFor(GetParam().exeName), GetParam().soundFile);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFilePath,
    ::testing::Values(SoundFileCase{"/usr/libexec/tiravo/tiravo", "/usr/libexec/tiravo//sound.wav"},
                      SoundFileCase{"/tiravo", "//sound.wav"}, // the root folder
                      SoundFileCase{"/opt/my tiravo/tiravo", "/opt/my tiravo//sound.wav"}));

} // namespace
