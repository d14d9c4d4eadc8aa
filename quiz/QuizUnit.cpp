/*
 * Builds a random sentence, translates it to Morse code and plays that code on request. Generate
 * fills the two global strings and the fields, Hear plays the stored code, and the reveal buttons
 * only change which fields are visible. The player, the clock and the settings are borrowed
 * through the Use methods; without a player and a clock, Hear raises once there is a sentence to
 * play. Showing the window empties both strings, so a Generate must come before the next Hear.
 */
#include "quiz/QuizUnit.h"

#include "app/MorsePlayback.h"
#include "app/SettingsUnit.h"
#include "app/SharedState.h"
#include "engine/MorseCode.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/Random.h"
#include "platform/RunTime.h"
#include "platform/Screen.h"
#include "platform/Strings.h"
#include "platform/sound/MediaPlayer.h"

#include <cstdlib>
#include <stdexcept>

TQuizForm* QuizForm = nullptr;
std::string QuizSentence;
std::string QuizMorse;

namespace {

constexpr int kDashMs = 395;
constexpr int kDotMs = 100;
constexpr int kOtherPauseMs = 100;
constexpr int kSpeedStepMs = 100;

// The content items.
constexpr int kLettersOnly = 0;
constexpr int kNumbersOnly = 1;
constexpr int kLettersAndNumbers = 2;

// Random(26) gives 0 to 25, so the result runs from A to Z; the digit below works the same way
// with 0 to 9.
char RandomLetter() { return static_cast<char>('A' + platform::Random(26)); }
char RandomDigit() { return static_cast<char>('0' + platform::Random(10)); }

// One character of the sentence for a content item.
char RandomCharacter(int contentItem) {
    switch (contentItem) {
    case kNumbersOnly: return RandomDigit();
    case kLettersAndNumbers:
        // 100 to 149 a letter, 150 to 199 a digit: both equally likely.
        return 100 + platform::Random(100) < 150 ? RandomLetter() : RandomDigit();
    case kLettersOnly:
    default:
        // No item chosen (only a stored content below 0 gives that): the
        // window's own first item.
        return RandomLetter();
    }
}

// Names positions from -10 to 0, where a greater distance from zero is slower: -5 is Average. Any
// other position gives an empty string, which the caller takes as no change.
QString SpeedWord(int position) {
    if (position == 0) return QStringLiteral("Fastest");
    if (position >= -3 && position <= -1) return QStringLiteral("Fast");
    if (position >= -6 && position <= -4) return QStringLiteral("Average");
    if (position >= -9 && position <= -7) return QStringLiteral("Slow");
    if (position == -10) return QStringLiteral("Slowest");
    return QString();
}

} // namespace

TQuizForm::TQuizForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    ApplyFormDescription();

    // Bound after the description has loaded, so its position runs no handler.
    connect(this, &platform::TForm::Shown, this, &TQuizForm::FormShow);
    connect(BitBtn1, &platform::TGlyphButton::Click, this, &TQuizForm::BitBtn1Click);
    connect(BitBtn2, &platform::TGlyphButton::Click, this, &TQuizForm::BitBtn2Click);
    connect(BitBtn3, &platform::TGlyphButton::Click, this, &TQuizForm::BitBtn3Click);
    connect(SpeedButton1, &platform::TSpeedButton::Click, this, &TQuizForm::SpeedButton1Click);
    connect(TrackBar1, &platform::TTrackBar::Change, this, &TQuizForm::TrackBar1Change);
}

// Keeps only addresses, so both objects must stay alive as long as Hear can be clicked.
void TQuizForm::UseSound(platform::TMediaPlayer& player, platform::IClock& clock) {
    m_player = &player;
    m_clock = &clock;
}

void TQuizForm::UseSettings(const TSettingsForm& settings) { m_settings = &settings; }

// The slider's positions are negative, so the sign is dropped: -4 gives a pause of 400 ms, and 0
// gives none.
int TQuizForm::SpeedPauseMs() const { return std::abs(TrackBar1->Position()) * kSpeedStepMs; }

// The bar is updated right after the text changes, because the handlers go on working before they
// return to the event loop.
void TQuizForm::SetStatus(const QString& text) {
    StatusBar1->SetSimpleText(text);
    StatusBar1->Update();
}

void TQuizForm::FormShow() {
    platform::Guarded([&] {
        QuizSentence.clear();
        QuizMorse.clear();
        // Each caption breaks with the two bytes LF CR; the button shows two lines.
        BitBtn3->SetCaption(QStringLiteral("Show the \n\roriginal text"));
        SpeedButton1->SetCaption(QStringLiteral("Show the \n\rMorse code"));
        BitBtn2->SetCaption(QStringLiteral("Hear the \n\rMorse code"));
        StatusBar1->SetSimpleText(
            QStringLiteral("  Make your settings and click Generate to start a quiz."));
    });
}

void TQuizForm::BitBtn1Click() {
    platform::Guarded([&] {
        // Without settings the item is -1, which fails the range check below and leaves the shared
        // separator as it was.
        const int separatorItem = m_settings ? m_settings->SeparatorItem() : -1;
        if (separatorItem >= 0 && separatorItem <= 3) {
            SeparatorChar = SeparatorFromItem(separatorItem);
        }
        SetStatus(QStringLiteral("  Generating the sentence... please wait..."));
        QuizSentence.clear();
        Memo2->Clear();

        platform::Randomize();
        // A count of zero or less skips the loop, which leaves an empty sentence to translate.
        const long long count = platform::StrToInt(LabeledEdit1->Text());
        for (long long i = 0; i < count; ++i) {
            QuizSentence += RandomCharacter(RadioGroup1->ItemIndex());
        }

        SetStatus(QStringLiteral("  Translating the sentence... please wait..."));
        // The variant and the separator are applied here and the result is stored, so changing
        // either one later does not affect Hear until the next Generate.
        QuizMorse = engine::TextToMorse(QuizSentence, InvertedMorse, SeparatorChar);

        // Hidden before the new text goes in, so that a field revealed in the last round does not
        // give the new sentence away.
        Memo2->setVisible(false);
        Memo2->SetText(QuizSentence);
        Memo3->SetText(QuizMorse);
        SetStatus(QStringLiteral(
            "Ok, the sentence is ready, you may click on Hear and try to translate."));
    });
}

void TQuizForm::BitBtn2Click() {
    platform::Guarded([&] {
        Memo1->setFocus();
        // Saved so that the line can go back to what it said before Hear, both after playing and
        // after the missing-file message.
        const QString before = StatusBar1->SimpleText();
        SetStatus(QStringLiteral(" Try to translate what you are hearing: type now."));

        if (!platform::FileExists(SoundFile)) {
            platform::ShowMessage(QStringLiteral(
                "Unfortunately, the sound file has not been found. It may be renamed, deleted or "
                "moved."));
        } else {
            const platform::HourGlass hourGlass; // back on every way out
            if (QuizMorse.empty()) {
                // The return below skips restoring the saved text, so this message stays in the
                // status bar.
                SetStatus(QStringLiteral(
                    " No sentence has been generated yet, Click on 'Generate' button."));
                return;
            }
            if (!m_player || !m_clock) throw std::logic_error("The quiz has no sound to play.");
            m_player->SetFileName(SoundFile);
            // Open takes the name set just before it and closes whatever the player still held, so
            // each Hear reads the file again. The time format has to follow, since setting it with
            // nothing open records an error.
            m_player->Open();
            m_player->SetTimeFormat(platform::TimeFormat::Milliseconds);
            // Nothing is repainted while the sentence plays: show the window
            // as it now stands (the focus, the status text, the hourglass).
            platform::SettleScreen(this);
            // The speed is read once here, so the whole sentence plays with the same pause;
            // position -3 gives 300 ms.
            PlayMorse(*m_player, *m_clock, QuizMorse,
                      MorseTiming{kDashMs, kDotMs, SpeedPauseMs(), kOtherPauseMs, true});
            // Clicks and keys that came while the sentence played are not taken.
            platform::DiscardPendingInput();
        }
        SetStatus(before);
    });
}

void TQuizForm::BitBtn3Click() {
    // Nothing here hides the field again; the next Generate does.
    platform::Guarded([&] { Memo2->setVisible(true); });
}

void TQuizForm::SpeedButton1Click() {
    // Visibility is taken from the button's state instead of being flipped, so the field and the
    // toggle cannot drift apart.
    platform::Guarded([&] { Memo3->setVisible(SpeedButton1->Down()); });
}

void TQuizForm::TrackBar1Change() {
    platform::Guarded([&] {
        const QString word = SpeedWord(TrackBar1->Position());
        // A position without a name keeps the previous hint.
        if (!word.isEmpty()) TrackBar1->SetHint(word);
    });
}
