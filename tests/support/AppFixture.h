#pragma once

#include "app/IntroUnit.h"
#include "app/MainUnit.h"
#include "app/SettingsUnit.h"
#include "app/SharedState.h"
#include "app/TableUnit.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/testing/RecordingSoundOutput.h"
#include "platform/sound/testing/VirtualClock.h"
#include "tests/support/GuiTest.h"
#include "tests/support/StandInPrinter.h"

#include <QString>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

/// The program's windows, for a test to say which it needs.
enum class Window { Main, Intro, Info, Table, Quiz, Settings, Print };
using Windows = std::set<Window>;

/// The windows a test asks for, created in the program's order and wired as
/// the program wires them, with every global of the program reset first and a
/// virtual clock, a recording sound output and a stand-in printer in place of
/// the real ones. By default every window but the splash, with the main window
/// shown as at the end of the splash.
class AppTest : public ::testing::Test {
protected:
    /// The windows to create. The main window is always among them.
    virtual Windows Created() const;
    /// Whether SetUp shows the main window with the splash skipped (true), or
    /// leaves it hidden with its splash timer running, as the program starts.
    virtual bool SkipsSplash() const { return true; }
    /// The settings file that the test starts with, written before the
    /// windows are created; empty for none (a first run). Every test has a
    /// settings folder of its own (XDG_CONFIG_HOME), removed at its end.
    virtual std::string StoredSettings() const { return {}; }
    /// Where the program keeps its settings in this test.
    std::filesystem::path SettingsFile() const;

    void SetUp() override;
    void TearDown() override;

    platform::VirtualClock& Clock() { return m_clock; }
    platform::RecordingSoundOutput& Output() { return m_output; }
    platform::TMediaPlayer& Player() { return m_player; }
    /// The printer in place of the program's: what was printed, and a failure
    /// to raise.
    StandInPrinter& Printer() { return m_printer; }

    /// Runs `inside` once the modal loop of `form` runs, then returns.
    static void WhileModal(platform::TForm& form, const std::function<void()>& inside);

    /// The text of a panel of the main window's status bar.
    QString Panel(int index) const;

private:
    std::filesystem::path m_config;
    platform::VirtualClock m_clock;
    platform::RecordingSoundOutput m_output{m_clock};
    platform::TMediaPlayer m_player{m_output};
    StandInPrinter m_printer;
    // In the order of creation; destroyed the other way round.
    std::vector<std::unique_ptr<platform::TForm>> m_forms;
};
