/*
 * Builds a fresh copy of the program's windows around each test and takes it down again. SetUp
 * clears global state, then points the settings at a temporary folder, and only then creates the
 * forms and wires them to the fixture's player and clock. TearDown destroys the forms before it
 * detaches the printer and deletes the folder.
 */
#include "tests/support/AppFixture.h"

#include "about/InfoUnit.h"
#include "app/IntroUnit.h"
#include "app/MainUnit.h"
#include "app/PrintUnit.h"
#include "app/Program.h"
#include "app/SettingsUnit.h"
#include "app/SharedState.h"
#include "app/TableUnit.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/registry/Registry.h"
#include "platform/sound/StopRequest.h"
#include "quiz/QuizUnit.h"

#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>

Windows AppTest::Created() const {
    return {Window::Main, Window::Info,     Window::Table,
            Window::Quiz, Window::Settings, Window::Print};
}

void AppTest::SetUp() {
    ClearBoxes();
    platform::ClearStopRequest();
    ResetSharedState();
    QuizSentence.clear();
    QuizMorse.clear();
    platform::SetTimeOfDaySource({});
    platform::SetScreenCursor(platform::TCursor::Default);
    platform::Application().Reset();
    m_printer = StandInPrinter();
    platform::SetPrinter(&m_printer);

    // mkdtemp overwrites the X's in place, so afterwards `folder` holds the real name.
    std::string folder = (std::filesystem::path(::testing::TempDir()) / "config-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    m_config = folder;
    ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    // Written after XDG_CONFIG_HOME is set, since the file's path depends on it.
    if (const std::string stored = StoredSettings(); !stored.empty()) {
        std::filesystem::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile(), std::ios::binary) << stored;
    }

    const Windows windows = Created();
    // Main passes even when an override of Created() omits it, because the code below dereferences
    // MainForm.
    const auto create = [&](Window window, auto*& instance) {
        if (window == Window::Main || windows.count(window)) {
            m_forms.push_back(platform::CreateForm(instance));
        }
    };
    create(Window::Main, MainForm);
    create(Window::Intro, IntroForm);
    create(Window::Info, InfoForm);
    create(Window::Table, TableForm);
    create(Window::Quiz, QuizForm);
    create(Window::Settings, SettingsForm);
    create(Window::Print, PrintForm);
    ConnectWindows(m_player, m_clock);

    if (SkipsSplash()) {
        // Stopped before the wait below, which processes events and could let the timer fire.
        MainForm->ShowIntroFormTimer->stop();
        MainForm->SetVisible(true);
        EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
    } else {
        platform::Application().SetShowMainForm(false);
        MainForm->SetVisible(false);
    }
}

// Popping from the back guarantees reverse order, which clearing the vector would not.
void AppTest::TearDown() {
    while (!m_forms.empty()) m_forms.pop_back();
    platform::Application().Reset();
    platform::SetPrinter(nullptr);
    platform::ClearStopRequest();
    // With an error code, a failed removal doesn't throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_config, ignored);
}

std::filesystem::path AppTest::SettingsFile() const { return platform::TRegistry::SettingsFile(); }

// Call this before opening the form: the zero timer fires once an event loop runs, and is dropped
// if `form` is destroyed first.
void AppTest::WhileModal(platform::TForm& form, const std::function<void()>& inside) {
    QTimer::singleShot(0, &form, inside);
}

QString AppTest::Panel(int index) const { return MainForm->StatusBar1->PanelText(index); }
