#include "tests/support/AppFixture.h"

#include "platform/Screen.h"
#include "platform/Strings.h"
#include "platform/sound/testing/RecordingSoundOutput.h"
#include "platform/sound/testing/VirtualClock.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <vector>

namespace {

using platform::RecordingSoundOutput;
using platform::VirtualClock;

// The virtual clock, with a look at the window at every pause.
class ProbeClock final : public platform::IClock {
public:
    explicit ProbeClock(VirtualClock& clock) : m_clock(clock) {}
    void Sleep(int milliseconds) override {
        if (onSleep) onSleep(milliseconds);
        m_clock.Sleep(milliseconds);
    }
    std::function<void(int)> onSleep;

private:
    VirtualClock& m_clock;
};

class Listen : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        SoundFile = platform::ToStd(m_dir.path()) + "//sound.wav";
        ASSERT_TRUE(QFile::copy(QStringLiteral(TIRAVO_TEST_SOUND_FILE),
                                m_dir.filePath(QStringLiteral("sound.wav"))));
        MainForm->UseSound(m_player, m_probe);
    }

    void Play(const char* field) {
        MainForm->DirtyScreen->SetText(field);
        MainForm->Listen1->trigger();
    }

    double Now() const { return m_clock.Now(); }
    const std::vector<int>& Sleeps() const { return m_clock.Sleeps(); }
    const std::vector<RecordingSoundOutput::Segment>& Segments() const {
        return m_output.Segments();
    }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    ProbeClock m_probe{m_clock};
    RecordingSoundOutput m_output{m_clock};
    platform::TMediaPlayer m_player{m_output};
};

TEST_F(Listen, PlaysADotABlankAndADashOnTheSchedule) {
    std::vector<int> selectionAtPause;
    m_probe.onSleep = [&](int) { selectionAtPause.push_back(MainForm->DirtyScreen->SelLength()); };
    Play(". -");

    EXPECT_EQ(Now(), 890);
    EXPECT_EQ(Sleeps(), std::vector<int>({100, 100, 100, 100}));
    ASSERT_EQ(Segments().size(), 2u); // the blank's 0-ms play is silent
    EXPECT_EQ(Segments()[0].startMs, 100);
    EXPECT_EQ(Segments()[0].durationMs, 100);
    EXPECT_EQ(Segments()[0].frames, 4410u);
    EXPECT_EQ(Segments()[1].startMs, 500);
    EXPECT_EQ(Segments()[1].durationMs, 390);
    // Track mode (on by default): one more character selected after each.
    EXPECT_EQ(selectionAtPause, std::vector<int>({0, 1, 1, 2}));
    EXPECT_EQ(MainForm->DirtyScreen->SelStart(), 0);
    EXPECT_EQ(MainForm->DirtyScreen->SelLength(), 3);
    EXPECT_EQ(QApplication::focusWidget(), MainForm->DirtyScreen);
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(Listen, SwitchesTheDirectionToMorseToText) {
    MainForm->CleanScreen->SetText("old");
    Play(".../---/...");
    EXPECT_FALSE(TranslationWay);
    EXPECT_EQ(Panel(0), QStringLiteral(" Translation way is :  MORSE >>> TEXT"));
    SettingsForm->RadioGroup1->SetItemIndex(0);
    MainForm->TranslateClick();
    EXPECT_EQ(MainForm->CleanScreen->Text(), "SOS");
}

TEST_F(Listen, WithoutTrackModeNothingIsSelected) {
    MainForm->trackmode1->trigger(); // the popup item toggles both
    EXPECT_FALSE(MainForm->trackmode->isChecked());
    EXPECT_FALSE(MainForm->trackmode1->isChecked());
    std::vector<int> selectionAtPause;
    m_probe.onSleep = [&](int) { selectionAtPause.push_back(MainForm->DirtyScreen->SelLength()); };
    Play("-.-");
    EXPECT_EQ(selectionAtPause, std::vector<int>({0, 0, 0}));
    EXPECT_EQ(MainForm->DirtyScreen->SelStart(), 0);
    EXPECT_EQ(MainForm->DirtyScreen->SelLength(), 0);

    MainForm->trackmode->trigger();
    EXPECT_TRUE(MainForm->trackmode->isChecked());
    EXPECT_TRUE(MainForm->trackmode1->isChecked());
}

TEST_F(Listen, TrimsTheFieldAndPlaysWhatIsLeft) {
    Play("  .-  \r\n");
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".-");
    ASSERT_EQ(Segments().size(), 2u);
    EXPECT_EQ(Now(), 100 + 100 + 100 + 390);
}

TEST_F(Listen, EveryCharacterCountsLineBreaksAndLettersIncluded) {
    // '.', CR, LF, 'é', '-': the line break is two characters, é one.
    Play(".\r\n\xC3\xA9-");
    EXPECT_EQ(Sleeps(), std::vector<int>({100, 100, 100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(MainForm->DirtyScreen->SelLength(), 5);
    ASSERT_EQ(Segments().size(), 2u);
    EXPECT_EQ(Segments()[1].durationMs, 390);
}

TEST_F(Listen, ReadsThePausesFromTheSettingsDialog) {
    SettingsForm->TrackBar1->setValue(10);
    SettingsForm->TrackBar2->setValue(10);
    Play("./");
    EXPECT_EQ(Sleeps(), std::vector<int>({1000, 1000, 1000}));
    EXPECT_EQ(Now(), 1000 + 100 + 2000);
}

TEST_F(Listen, TheVariantMakesNoDifference) {
    MainForm->ComboBox1->SetItemIndex(1);
    MainForm->ComboBox1Change();
    Play("-");
    ASSERT_EQ(Segments().size(), 1u);
    EXPECT_EQ(Segments()[0].durationMs, 390);
}

TEST_F(Listen, ShowsTheHourGlassWhilePlayingAndRestoresTheCursor) {
    std::vector<platform::TCursor> cursors;
    m_probe.onSleep = [&](int) { cursors.push_back(platform::ScreenCursor()); };
    Play(".");
    EXPECT_EQ(cursors, std::vector<platform::TCursor>({platform::TCursor::HourGlass}));
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
}

TEST_F(Listen, AnEmptyFieldPlaysNothingAndChangesNothing) {
    for (const char* field : {"", "  \r\n \t"}) {
        MainForm->CleanScreen->setFocus();
        Play(field);
        EXPECT_EQ(MainForm->DirtyScreen->Text(), "");
        EXPECT_EQ(m_output.OpenCount(), 0);
        EXPECT_TRUE(TranslationWay);
        EXPECT_EQ(Panel(0), QStringLiteral(" Translation way is :  TEXT >>> MORSE"));
        EXPECT_EQ(QApplication::focusWidget(), MainForm->CleanScreen);
        EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    }
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(Listen, AMissingSoundFileOnlyShowsTheMessage) {
    SoundFile = platform::ToStd(m_dir.path()) + "//missing.wav";
    Play("  .-  ");
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_FALSE(ShownBoxes()[0].error);
    EXPECT_EQ(ShownBoxes()[0].caption, QStringLiteral("Tiravo 2.0"));
    EXPECT_EQ(ShownBoxes()[0].text,
              QStringLiteral("Unfortunately, the sound file has not been found. It may be "
                             "renamed, deleted or moved."));
    EXPECT_EQ(MainForm->DirtyScreen->Text(), "  .-  ");
    EXPECT_TRUE(TranslationWay);
    EXPECT_EQ(Now(), 0);
}

TEST_F(Listen, AnUnplayableFileReportsTheErrorAndRestoresTheCursor) {
    QFile text(m_dir.filePath(QStringLiteral("sound.wav")));
    ASSERT_TRUE(text.remove());
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a sound\n");
    text.close();
    MainForm->CleanScreen->setFocus();

    Play(" .- ");

    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].error);
    EXPECT_FALSE(ShownBoxes()[0].text.isEmpty());
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    EXPECT_EQ(MainForm->DirtyScreen->Text(), ".-"); // trimmed all the same
    EXPECT_TRUE(TranslationWay);
    EXPECT_EQ(Panel(0), QStringLiteral(" Translation way is :  TEXT >>> MORSE"));
    EXPECT_EQ(QApplication::focusWidget(), MainForm->CleanScreen);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(Listen, NoSoundOutputReportsTheError) {
    m_output.FailOpen("no device");
    Play(".");
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].error);
    EXPECT_TRUE(ShownBoxes()[0].text.contains(QStringLiteral("no device")));
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
}

TEST_F(Listen, AFailingPlayIsSilentAndPlaybackGoesOn) {
    m_output.FailPlay("device gone");
    Play(".-");
    EXPECT_TRUE(ShownBoxes().empty());
    EXPECT_EQ(MainForm->DirtyScreen->SelLength(), 2);
}

// A termination signal during a Listen: the sleep or the play under way
// returns at once, nothing more is played, and the program closes as Exit
// does. `signalAtSleep` counts the pauses from 1.
struct TerminationCase {
    const char* name;
    int signalAtSleep;    // raise SIGTERM as this pause begins; 0: never
    double stopAtMs;      // or have the clock make the stop request then; 0: never
    bool stallPlays;      // the device never finishes a play
    std::size_t segments; // segments played by then
    double endMs;         // the clock when the sequence ended
    int selected;         // characters selected in track mode by then
};

void PrintTo(const TerminationCase& c, std::ostream* os) { *os << c.name; }

class ListenTermination : public Listen, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(ListenTermination, EndsTheSequenceAtOnceAndThenTheProgram) {
    const TerminationCase& c = GetParam();
    platform::Application().Initialize(); // the signals' watch, as the program has it
    int sleeps = 0;
    m_probe.onSleep = [&](int) {
        if (++sleeps == c.signalAtSleep) std::raise(SIGTERM);
    };
    if (c.stopAtMs > 0) m_clock.RequestStopAt(c.stopAtMs);
    m_output.StallPlays(c.stallPlays);
    Play(".-.");

    EXPECT_EQ(Segments().size(), c.segments);
    EXPECT_EQ(Now(), c.endMs);
    EXPECT_EQ(MainForm->DirtyScreen->SelLength(), c.selected);
    EXPECT_TRUE(ShownBoxes().empty()); // the failed play is not reported either
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    if (c.signalAtSleep > 0) {
        // The event loop saw the signal once the sequence had ended.
        EXPECT_TRUE(platform::Application().Terminated());
        EXPECT_FALSE(MainForm->isVisible());
    }
}

// ".-." with both pauses at 100 ms: the dot plays 100..200, the dash 300..690,
// the last dot 790..890.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenTermination,
    ::testing::Values(TerminationCase{"SignalAsTheSecondPauseBegins", 2, 0, false, 1, 200, 1},
                      TerminationCase{"StopInTheMiddleOfAPause", 0, 250, false, 1, 250, 1},
                      TerminationCase{"StopInTheMiddleOfThePlayOfTheDash", 0, 500, false, 2, 500,
                                      1},
                      // The device never finishes: the stop ends the wait for it.
                      TerminationCase{"StopWhileThePlayIsHeld", 0, 1500, true, 0, 1500, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Listen, APlayTheDeviceNeverFinishesFailsAtItsDeadlineAndPlaybackGoesOn) {
    m_output.StallPlays(true);
    Play(".-");
    // Each play gives up its length and the margin after it began.
    const double margin = static_cast<double>(platform::kPlayMargin.count());
    EXPECT_EQ(Now(), 100 + 100 + margin + 100 + 390 + margin);
    EXPECT_TRUE(ShownBoxes().empty());
    EXPECT_EQ(MainForm->DirtyScreen->SelLength(), 2);
    // The failed play dropped the stream: the next one opened a new one.
    EXPECT_EQ(m_output.OpenCount(), 2);
}

} // namespace
