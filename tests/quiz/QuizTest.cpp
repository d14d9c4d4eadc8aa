/*
 * Drives the quiz window through its own controls and checks the sentence, its Morse code, the
 * status texts and the tones that result. Before each test the Quiz fixture points SoundFile at a
 * fresh copy of a sound, replaces the time of day with a counter, hands QuizForm the fixture's
 * player and a ProbeClock, and shows the window. Generate fills the globals QuizSentence and
 * QuizMorse and the memo fields; BitBtn2 then plays QuizMorse, and the tones are read back through
 * Segments(). ProbeClock forwards to the virtual clock the tests read, so schedules are compared
 * as computed times.
 */
#include "quiz/QuizUnit.h"

#include "app/SharedState.h"
#include "engine/MorseCode.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Strings.h"
#include "platform/sound/StopRequest.h"
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::RecordingSoundOutput;

// The fixture's virtual clock, with a look at the window at every pause.
class ProbeClock final : public platform::IClock {
public:
    explicit ProbeClock(platform::IClock& clock) : m_clock(clock) {}
    void Sleep(int milliseconds) override {
        // The callback runs before the wait is passed on, so a stop requested from it is already
        // pending when the pause begins.
        if (onSleep) onSleep();
        m_clock.Sleep(milliseconds);
    }
    std::function<void()> onSleep;

private:
    platform::IClock& m_clock;
};

// The status texts are compared character for character, so the leading spaces, which kReady
// lacks, are part of what is expected.
const QString kOpening = QStringLiteral("  Make your settings and click Generate to start a quiz.");
const QString kGenerating = QStringLiteral("  Generating the sentence... please wait...");
const QString kTranslating = QStringLiteral("  Translating the sentence... please wait...");
const QString kReady =
    QStringLiteral("Ok, the sentence is ready, you may click on Hear and try to translate.");
const QString kHearing = QStringLiteral(" Try to translate what you are hearing: type now.");
const QString kNoSentence =
    QStringLiteral(" No sentence has been generated yet, Click on 'Generate' button.");
const QString kNoSoundFile = QStringLiteral(
    "Unfortunately, the sound file has not been found. It may be renamed, deleted or moved.");

class Quiz : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_NE(QuizForm, nullptr);
        ASSERT_TRUE(m_dir.isValid());
        // SoundFile is a global that Hear reads at each click; a test can point it at another file
        // after SetUp.
        SoundFile = platform::ToStd(m_dir.filePath(QStringLiteral("sound.wav")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TIRAVO_TEST_SOUND_FILE),
                                m_dir.filePath(QStringLiteral("sound.wav"))));
        // Every Generate seeds anew from the time of day: a time that moves
        // on by one millisecond each time keeps the sentences reproducible.
        platform::SetTimeOfDaySource([this] { return m_time++; });
        QuizForm->UseSound(Player(), m_probe);
        Open();
    }

    void TearDown() override {
        // The time source captures this fixture, so it has to be dropped before the fixture is
        // destroyed.
        platform::SetTimeOfDaySource({});
        QuizForm->hide();
        AppTest::TearDown();
    }

    // Shows the window as the Quiz command does, without its modal loop.
    void Open() {
        QuizForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QuizForm));
    }

    void Reopen() {
        QuizForm->hide();
        Open();
    }

    // Types the length and clicks BitBtn1. click() runs the handler before it returns, so callers
    // can check the results on the next line.
    void Generate(const char* length) {
        QuizForm->LabeledEdit1->SetText(length);
        QuizForm->BitBtn1->click();
    }

    QString Status() const { return QuizForm->StatusBar1->SimpleText(); }
    const std::vector<RecordingSoundOutput::Segment>& Segments() { return Output().Segments(); }

    QTemporaryDir m_dir;
    std::uint32_t m_time = 1000;
    // AppTest is constructed before this member, which is why Clock() can already be called in the
    // initialiser. The probe keeps only a reference to that clock.
    ProbeClock m_probe{Clock()};
};

TEST_F(Quiz, TheQuizCommandOpensTheWindowModallyAndItsCloseBoxHidesIt) {
    QuizForm->hide();
    // Stale values are planted first, so that finding both strings empty inside the modal loop
    // proves that opening clears them.
    QuizSentence = "OLD";
    QuizMorse = "--- .-.. -..  ";
    ASSERT_TRUE(MainForm->Quiz1->isEnabled());
    bool checked = false;
    WhileModal(*QuizForm, [&] {
        checked = true;
        EXPECT_TRUE(QuizForm->isVisible());
        EXPECT_TRUE(QuizForm->InModalLoop());
        EXPECT_EQ(QuizForm->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QuizSentence, "");
        EXPECT_EQ(QuizMorse, "");
        // The window has to be closed from in here: trigger() does not come back until the modal
        // loop has ended.
        QuizForm->close();
    });
    MainForm->Quiz1->trigger();
    // Without this flag the test would also pass if the modal loop, and with it the checks above,
    // had not run.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(QuizForm->isVisible());
    EXPECT_NE(QuizForm, nullptr);
}

TEST_F(Quiz, OpeningWritesTheTwoLineCaptionsAndTheOpeningText) {
    EXPECT_EQ(QuizForm->windowTitle(), QStringLiteral(" Tiravo : The Quiz"));
    EXPECT_EQ(QuizForm->HelpContext(), 7);
    EXPECT_EQ(Status(), kOpening);
    struct {
        platform::TGlyphButton* button;
        QString caption;
        QString lines;
    } buttons[] = {
        {QuizForm->BitBtn3, QStringLiteral("Show the \n\roriginal text"),
         QStringLiteral("Show the \noriginal text")},
        {QuizForm->SpeedButton1, QStringLiteral("Show the \n\rMorse code"),
         QStringLiteral("Show the \nMorse code")},
        {QuizForm->BitBtn2, QStringLiteral("Hear the \n\rMorse code"),
         QStringLiteral("Hear the \nMorse code")},
    };
    for (const auto& b : buttons) {
        // Caption() gives back the "\n\r" pair as it was set, while the text Qt draws has the "\n"
        // alone.
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->text(), b.lines);
        EXPECT_FALSE(b.button->icon().isNull());
    }
    EXPECT_FALSE(QuizForm->BitBtn1->icon().isNull());
    EXPECT_FALSE(QuizForm->Memo2->isVisible());
    EXPECT_FALSE(QuizForm->Memo3->isVisible());
    EXPECT_FALSE(QuizForm->SpeedButton1->Down());
    EXPECT_EQ(QuizForm->LabeledEdit1->Text(), "1");
    EXPECT_EQ(QuizForm->UpDown1->Position(), 1);
    EXPECT_EQ(QuizForm->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(QuizForm->TrackBar1->Position(), -5);
}

TEST_F(Quiz, TabGoesThroughTheControlsInTheDescriptionsOrder) {
    QuizForm->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the key
    // clicks below are sent to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(QuizForm));
    QuizForm->RadioGroup1->Button(0)->setFocus();
    const QWidget* expected[] = {QuizForm->LabeledEdit1, QuizForm->BitBtn1, QuizForm->TrackBar1,
                                 QuizForm->BitBtn2,      QuizForm->BitBtn3, QuizForm->Memo1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The toggle takes no focus; the hidden fields are passed over.
    EXPECT_EQ(QuizForm->SpeedButton1->focusPolicy(), Qt::NoFocus);
    QuizForm->Memo2->show();
    QuizForm->Memo3->show();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), QuizForm->Memo2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), QuizForm->Memo3);
}

TEST_F(Quiz, EachContentGivesItsCharactersOnly) {
    struct {
        int item;
        std::string alphabet;
    } contents[] = {{0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {1, "0123456789"}};
    for (const auto& c : contents) {
        QuizForm->RadioGroup1->SetItemIndex(c.item);
        std::set<char> seen;
        // 20 sentences of 99 characters give 1980 draws, about 76 for each letter or 198 for each
        // digit if they are evenly spread. That is enough to expect the whole alphabet, and the
        // fixed seeds make the outcome the same on each run.
        for (int i = 0; i < 20; ++i) {
            Generate("99");
            ASSERT_EQ(QuizSentence.size(), 99u);
            for (char ch : QuizSentence) {
                ASSERT_NE(c.alphabet.find(ch), std::string::npos) << ch;
                seen.insert(ch);
            }
        }
        // Equal sets mean that each character of the alphabet turned up at least once; the
        // assertion in the loop has only ruled out foreign ones.
        EXPECT_EQ(seen, std::set<char>(c.alphabet.begin(), c.alphabet.end())) << c.item;
    }

    // Letters and numbers: about half each.
    QuizForm->RadioGroup1->SetItemIndex(2);
    int letters = 0;
    int total = 0;
    for (int i = 0; i < 40; ++i) {
        Generate("99");
        for (char ch : QuizSentence) {
            ++total;
            letters += ch >= 'A' && ch <= 'Z';
            ASSERT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << ch;
        }
    }
    EXPECT_EQ(total, 40 * 99);
    // With 3960 characters the count may lie from 1782 to 2178. An even draw over all 36
    // characters would give about 2860 letters and fail, so this checks that the kind is chosen
    // first, half and half.
    EXPECT_NEAR(letters, total / 2, total / 20); // within 5 % of half
}

TEST_F(Quiz, GenerateFillsTheFieldsAndShowsItsStatusTextsAsItGoes) {
    // The simple panel's text, each time it is painted.
    struct Painted : QObject {
        QLabel* label = nullptr;
        QStringList texts;
        bool eventFilter(QObject*, QEvent* event) override {
            // A text is noted only when it is painted and differs from the last one noted, so
            // repeated paints add nothing. A status that was set but replaced before any paint
            // would be missing, which is how the test shows that Generate repaints at each stage.
            if (event->type() == QEvent::Paint &&
                (texts.isEmpty() || texts.last() != label->text()))
                texts << label->text();
            // Returning false lets the label handle the event, so it is still painted as usual.
            return false;
        }
    } painted;
    painted.label = QuizForm->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_simple"));
    ASSERT_NE(painted.label, nullptr);
    painted.label->installEventFilter(&painted);
    Generate("5");
    painted.label->removeEventFilter(&painted);

    EXPECT_EQ(painted.texts, QStringList({kGenerating, kTranslating, kReady}));
    EXPECT_EQ(QuizSentence.size(), 5u);
    // Recomputing the code from the generated sentence ties the two globals together without
    // knowing which letters were drawn.
    EXPECT_EQ(QuizMorse, engine::TextToMorse(QuizSentence, false, ' '));
    EXPECT_EQ(QuizForm->Memo2->Text(), QuizSentence);
    EXPECT_EQ(QuizForm->Memo3->Text(), QuizMorse);
    EXPECT_FALSE(QuizForm->Memo2->isVisible());
    EXPECT_EQ(QuizForm->Memo1->Text(), "");
}

TEST_F(Quiz, LengthsOfNothingGiveTheSeparatorAloneAndNumbersTheirLength) {
    struct {
        const char* length;
        std::size_t characters;
    } cases[] = {{"1", 1}, {"0", 0}, {"00", 0}, {"-5", 0}, {"99", 99}, {"7", 7}};
    for (const auto& c : cases) {
        Generate(c.length);
        EXPECT_EQ(QuizSentence.size(), c.characters) << c.length;
        EXPECT_EQ(Status(), kReady) << c.length;
        EXPECT_EQ(QuizForm->Memo3->Text(), QuizMorse) << c.length;
        if (c.characters == 0) {
            // A sentence without characters still gets one closing separator, so QuizMorse is not
            // empty, and Hear can tell this case from having no sentence.
            EXPECT_EQ(QuizMorse, " ") << c.length;
        }
    }
    // One letter: its code, then two separators.
    Generate("1");
    const std::string code = engine::TextToMorse(QuizSentence, false, '/');
    EXPECT_EQ(QuizMorse.substr(QuizMorse.size() - 2), "  ");
    // Both codes lose their two closing separators before they are compared, so the different
    // separator does not matter: for E, ".  " and ".//" both leave ".".
    EXPECT_EQ(QuizMorse.substr(0, QuizMorse.size() - 2), code.substr(0, code.size() - 2));
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(Quiz, ALengthThatIsNoNumberStopsGenerateWithTheConversionError) {
    Generate("3");
    const std::string previous = QuizMorse;
    QuizForm->SpeedButton1->click(); // the code field shown
    Generate("ab");
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].error);
    EXPECT_EQ(ShownBoxes()[0].caption, QStringLiteral("Tiravo 2.0"));
    EXPECT_EQ(ShownBoxes()[0].text, QStringLiteral("'ab' is not a valid integer value."));
    // The failure comes midway: by then the status is set and the sentence and Memo2 are cleared,
    // but QuizMorse and Memo3 are still those of the previous Generate.
    EXPECT_EQ(Status(), kGenerating);
    EXPECT_EQ(QuizSentence, "");
    EXPECT_EQ(QuizForm->Memo2->Text(), "");
    EXPECT_EQ(QuizMorse, previous);
    EXPECT_EQ(QuizForm->Memo3->Text(), previous);
    EXPECT_TRUE(QuizForm->Memo3->isVisible());

    // The boxes add up over a test, so they are cleared for the count to be 1 again.
    ClearBoxes();
    Generate("");
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].text, QStringLiteral("'' is not a valid integer value."));
}

TEST_F(Quiz, SeparatorAndVariantAreTakenAtGenerate) {
    SettingsForm->SetSeparatorItem(0);
    InvertedMorse = true;
    Generate("4");
    EXPECT_EQ(SeparatorChar, '/');
    const std::string made = engine::TextToMorse(QuizSentence, true, '/');
    EXPECT_EQ(QuizMorse, made);
    EXPECT_EQ(QuizMorse.substr(QuizMorse.size() - 2), "//");

    SettingsForm->SetSeparatorItem(1);
    InvertedMorse = false;
    // New settings alone change nothing: the code and its field stay as they were made until the
    // next Generate.
    EXPECT_EQ(QuizMorse, made);
    EXPECT_EQ(QuizForm->Memo3->Text(), made);

    // No separator chosen: the one in force stays.
    SettingsForm->SetSeparatorItem(-1);
    Generate("2");
    // Item 1 was selected in between without a Generate, so finding '/' also shows that a
    // selection by itself does not reach SeparatorChar.
    EXPECT_EQ(SeparatorChar, '/');
    EXPECT_EQ(QuizMorse, engine::TextToMorse(QuizSentence, false, '/'));

    SettingsForm->SetSeparatorItem(3);
    Generate("2");
    EXPECT_EQ(SeparatorChar, ' ');
    EXPECT_EQ(QuizForm->Memo3->Text().substr(QuizMorse.size() - 2), "  ");
}

TEST_F(Quiz, RevealButtonsShowTheFieldsAndGenerateHidesTheSentenceAgain) {
    Generate("3");
    QuizForm->BitBtn3->click();
    EXPECT_TRUE(QuizForm->Memo2->isVisible());
    // The second click shows that this button only reveals; SpeedButton1, in contrast, switches
    // its field on and off.
    QuizForm->BitBtn3->click();
    EXPECT_TRUE(QuizForm->Memo2->isVisible());

    QTest::mouseClick(QuizForm->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(QuizForm->SpeedButton1->Down());
    EXPECT_TRUE(QuizForm->Memo3->isVisible());

    Generate("3");
    EXPECT_FALSE(QuizForm->Memo2->isVisible());
    EXPECT_TRUE(QuizForm->Memo3->isVisible());
    EXPECT_EQ(QuizForm->Memo3->Text(), QuizMorse);

    QTest::mouseClick(QuizForm->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(QuizForm->SpeedButton1->Down());
    EXPECT_FALSE(QuizForm->Memo3->isVisible());
}

TEST_F(Quiz, ReopeningForgetsTheSentenceButKeepsTheFieldsAndControls) {
    QuizForm->RadioGroup1->SetItemIndex(1);
    QuizForm->TrackBar1->SetPosition(-2);
    Generate("4");
    const std::string sentence = QuizSentence;
    const std::string morse = QuizMorse;
    QuizForm->BitBtn3->click();
    QuizForm->SpeedButton1->click();
    QuizForm->Memo1->SetText("1234");
    // A foreign text is put in the bar so that finding kOpening later proves that opening writes
    // it anew.
    QuizForm->StatusBar1->SetSimpleText(QStringLiteral("something else"));

    Reopen();
    EXPECT_EQ(QuizSentence, "");
    EXPECT_EQ(QuizMorse, "");
    EXPECT_EQ(Status(), kOpening);
    EXPECT_EQ(QuizForm->Memo1->Text(), "1234");
    EXPECT_EQ(QuizForm->Memo2->Text(), sentence);
    EXPECT_EQ(QuizForm->Memo3->Text(), morse);
    EXPECT_TRUE(QuizForm->Memo2->isVisible());
    EXPECT_TRUE(QuizForm->Memo3->isVisible());
    EXPECT_TRUE(QuizForm->SpeedButton1->Down());
    EXPECT_EQ(QuizForm->LabeledEdit1->Text(), "4");
    EXPECT_EQ(QuizForm->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(QuizForm->TrackBar1->Position(), -2);

    // The sentence on screen is gone for Hear.
    QuizForm->BitBtn2->click();
    EXPECT_EQ(Status(), kNoSentence);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(Quiz, TheSpeedHintNamesEveryPositionOnceTheSliderHasMoved) {
    platform::TTrackBar* bar = QuizForm->TrackBar1;
    EXPECT_EQ(bar->Hint(), QString());
    EXPECT_EQ(bar->toolTip(), QString());
    bar->SetPosition(-5); // the position it has: no change, no hint
    EXPECT_EQ(bar->toolTip(), QString());

    const char* const words[] = {"Slowest", "Slow", "Slow", "Slow", "Average", "Average",
                                 "Average", "Fast", "Fast", "Fast", "Fastest"};
    for (int position = -10; position <= 0; ++position) {
        bar->SetPosition(position);
        // Positions run from -10 to 0 and the table from 0 to 10: -10 is "Slowest", -6 to -4 are
        // "Average" and 0 is "Fastest".
        EXPECT_EQ(bar->toolTip(), QString::fromLatin1(words[position + 10])) << position;
    }
    EXPECT_TRUE(bar->ShowHint());
    bar->setFocus();
    // The loop left the slider at 0, so Home, which goes to the minimum, really moves it and has
    // to renew the hint.
    QTest::keyClick(bar, Qt::Key_Home); // the user moves it
    EXPECT_EQ(bar->Position(), -10);
    EXPECT_EQ(bar->toolTip(), QStringLiteral("Slowest"));
}

// Hear's schedule on the virtual clock: where each tone starts and how long
// it lasts, and when the sentence is over.
// A tone's length is whole frames of the sound file: 395 ms is 394.99 ms.
constexpr double kFrameMs = 1000.0 / 44100;

// A tone as it was heard, with its start counted from the click on Hear.
struct Tone {
    double startMs;
    double lengthMs;
};

void ExpectTones(const std::vector<Tone>& got, const std::vector<Tone>& expected,
                 const std::string& what) {
    // The sizes are asserted first because the loop indexes both lists. A fatal assertion returns
    // from this function only, and gtest allows it only where the return type is void.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].startMs, expected[i].startMs, kFrameMs) << what << ", tone " << i;
        EXPECT_NEAR(got[i].lengthMs, expected[i].lengthMs, kFrameMs) << what << ", tone " << i;
    }
}

TEST_F(Quiz, HearPlaysTheCodeAtTheChosenSpeed) {
    // "ET": a dot, a separator, a dash, the closing separator; inverted, the
    // dash comes first.
    struct {
        int speed;
        bool inverted;
        std::vector<Tone> tones;
        double endMs;
    } cases[] = {
        {-5, false, {{500, 100}, {1700, 395}}, 3295},
        {-5, true, {{500, 395}, {1995, 100}}, 3295},
        {0, false, {{0, 100}, {200, 395}}, 795},
        {0, true, {{0, 395}, {495, 100}}, 795},
        {-10, false, {{1000, 100}, {3200, 395}}, 5795},
        {-10, true, {{1000, 395}, {3495, 100}}, 5795},
    };
    for (const auto& c : cases) {
        // The clock and the list of segments run on from case to case, so each case measures from
        // where the last one ended.
        const double start = Clock().Now();
        const std::size_t before = Segments().size();
        QuizForm->TrackBar1->SetPosition(c.speed);
        // The code is set directly, without Generate, which gives Hear a known text to play.
        QuizMorse = engine::TextToMorse("ET", c.inverted, ' ');
        QuizForm->BitBtn2->click();
        std::vector<Tone> tones;
        for (std::size_t i = before; i < Segments().size(); ++i)
            tones.push_back({Segments()[i].startMs - start, Segments()[i].durationMs});
        const std::string what =
            "speed " + std::to_string(c.speed) + (c.inverted ? " inverted" : " normal");
        ExpectTones(tones, c.tones, what);
        EXPECT_NEAR(Clock().Now() - start, c.endMs, kFrameMs) << what;
    }
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(Quiz, HearPlaysAGeneratedInvertedSentenceAsItsCodeShows) {
    InvertedMorse = true;
    QuizForm->TrackBar1->SetPosition(-1);
    Generate("3");
    QuizForm->BitBtn2->click();
    // A dash is the 17419 frames of 395 ms, a dot the 4410 of 100 ms.
    std::vector<std::size_t> frames;
    for (const auto& segment : Segments()) frames.push_back(segment.frames);
    std::vector<std::size_t> expected;
    // Separators are left out because they are silence and record no segment.
    for (char c : QuizForm->Memo3->Text())
        if (c == '-' || c == '.') expected.push_back(c == '-' ? 17419 : 4410);
    EXPECT_EQ(frames, expected);
    const std::string normal = engine::TextToMorse(QuizSentence, false, ' ');
    // This guards the comparison above: it would mean little if the inverted code happened to
    // equal the normal one.
    EXPECT_NE(QuizForm->Memo3->Text(), normal);
}

TEST_F(Quiz, HearWhileItPlaysShowsItsTextTheHourglassAndTheFocusInTheAnswer) {
    Generate("2");
    std::vector<QString> texts;
    std::vector<platform::TCursor> cursors;
    // Set after Generate, so only Hear's pauses are looked at. The callback refers to local
    // vectors, so Hear must not run once the test body has ended.
    m_probe.onSleep = [&] {
        texts.push_back(Status());
        cursors.push_back(platform::ScreenCursor());
        // A key typed meanwhile is not taken afterwards.
        QCoreApplication::postEvent(
            QuizForm->Memo1, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    };
    QuizForm->BitBtn2->click();
    ASSERT_FALSE(texts.empty());
    // As sets, the many looks collapse to one value only if each pause saw the same text and the
    // same cursor.
    EXPECT_EQ(std::set<QString>(texts.begin(), texts.end()), std::set<QString>({kHearing}));
    EXPECT_EQ(std::set<platform::TCursor>(cursors.begin(), cursors.end()),
              std::set<platform::TCursor>({platform::TCursor::HourGlass}));
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    EXPECT_EQ(Status(), kReady);
    EXPECT_EQ(QApplication::focusWidget(), QuizForm->Memo1);
    // Any key event still waiting would be delivered to Memo1 here, so an empty field shows that
    // Hear discarded those typed while it played.
    QApplication::processEvents();
    EXPECT_EQ(QuizForm->Memo1->Text(), "");
}

TEST_F(Quiz, AStopRequestEndsHearAtOnce) {
    Generate("5");
    int sleeps = 0;
    m_probe.onSleep = [&] {
        // At the slider's opening position of -5 a pause comes before the first tone, so stopping
        // there must leave no segment and no second pause.
        if (++sleeps == 1) platform::RequestStop(); // the program is told to end
    };
    QuizForm->BitBtn2->click();
    // The request is shared by the whole program and would end Hear in later tests too, so it is
    // withdrawn before anything is checked.
    platform::ClearStopRequest();
    EXPECT_EQ(sleeps, 1);
    EXPECT_TRUE(Segments().empty());
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(Quiz, HearOfTheLengthZeroSentencePlaysOnlyItsSilence) {
    QuizForm->TrackBar1->SetPosition(-3);
    Generate("0");
    ASSERT_EQ(QuizMorse, " ");
    QuizForm->BitBtn2->click();
    EXPECT_TRUE(Segments().empty());
    // The separator waits 300 ms for position -3 and then adds its own 100 ms. Generate itself
    // takes no time on this clock.
    EXPECT_EQ(Clock().Now(), 100 + 300); // the separator's silence alone
    EXPECT_EQ(Status(), kReady);
}

TEST_F(Quiz, HearWithoutASentenceSaysSoAndLeavesTheTextShown) {
    QuizForm->BitBtn2->click();
    EXPECT_TRUE(Segments().empty());
    EXPECT_EQ(Clock().Now(), 0);
    EXPECT_EQ(Status(), kNoSentence);
    EXPECT_EQ(QApplication::focusWidget(), QuizForm->Memo1);
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(Quiz, HearWithoutTheSoundFileSaysSoWithOrWithoutASentence) {
    SoundFile = platform::ToStd(m_dir.filePath(QStringLiteral("gone.wav")));
    // No sentence exists yet, and still the missing file is what gets reported: Hear looks for the
    // file before it looks at QuizMorse.
    QuizForm->BitBtn2->click();
    Generate("2");
    QuizForm->BitBtn2->click();
    ASSERT_EQ(ShownBoxes().size(), 2u);
    for (const ShownBox& box : ShownBoxes()) {
        EXPECT_FALSE(box.error);
        EXPECT_EQ(box.text, kNoSoundFile);
    }
    EXPECT_EQ(Status(), kReady); // the text from before Hear
    EXPECT_TRUE(Segments().empty());
    EXPECT_EQ(Clock().Now(), 0);
}

TEST_F(Quiz, HearOfAnUnplayableFileShowsTheDevicesErrorAndKeepsItsText) {
    QFile bad(m_dir.filePath(QStringLiteral("bad.wav")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file exists, so Hear gets past the check for a missing file and fails only when the
    // player is to use it.
    bad.write("this is no sound");
    bad.close();
    SoundFile = platform::ToStd(bad.fileName());
    Generate("2");
    QuizForm->BitBtn2->click();
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_TRUE(ShownBoxes()[0].error);
    // The wording comes from the player, so the test asks only that there is some.
    EXPECT_FALSE(ShownBoxes()[0].text.isEmpty());
    // After this error the status is not put back to kReady as it is after a normal run, but the
    // cursor is restored.
    EXPECT_EQ(Status(), kHearing);
    EXPECT_EQ(platform::ScreenCursor(), platform::TCursor::Default);
    EXPECT_TRUE(Segments().empty());
}

} // namespace
