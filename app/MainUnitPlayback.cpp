// Playing the Morse field as sound, and track mode.
#include "app/MainUnit.h"

#include "app/MorsePlayback.h"
#include "app/SettingsUnit.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/RunTime.h"
#include "platform/Screen.h"
#include "platform/sound/MediaPlayer.h"

namespace {

constexpr int kDashMs = 390;
constexpr int kDotMs = 100;

} // namespace

void TMainForm::Listen1Click() {
    platform::Guarded([&] {
        if (!platform::FileExists(SoundFile)) {
            platform::ShowMessage(QStringLiteral(
                "Unfortunately, the sound file has not been found. It may be renamed, deleted or "
                "moved."));
            return;
        }
        const std::string played = platform::Trim(DirtyScreen->Text());
        DirtyScreen->SetText(played);

        const platform::HourGlass hourGlass; // the previous cursor comes back on every way out
        if (played.empty()) return;

        MorsePlayer->SetFileName(SoundFile);
        MorsePlayer->Open();
        MorsePlayer->SetTimeFormat(platform::TimeFormat::Milliseconds);

        DirtyScreen->setFocus();
        TranslationWay = false;
        StatusBar1->SetPanelText(0, DirectionText(TranslationWay));
        DirtyScreen->SetSelStart(0);
        DirtyScreen->SetSelLength(0);
        // Nothing is repainted while the sequence plays: show the window as
        // it now stands (the menu gone, the new direction, the hourglass).
        platform::SettleScreen(this);

        // The pauses are the dialog's as it shows them now: nothing can move
        // its sliders while the sequence plays.
        const MorseTiming timing{kDashMs, kDotMs, SettingsForm->SymbolPauseMs(),
                                 SettingsForm->LetterPauseMs(), false};
        PlayMorse(*MorsePlayer, Clock(), played, timing, [this] {
            if (trackmode->isChecked()) {
                DirtyScreen->SetSelLength(DirtyScreen->SelLength() + 1);
                DirtyScreen->Update();
            }
        });
        // Clicks and keys that came while the sequence played were not taken.
        platform::DiscardPendingInput();
    });
}

void TMainForm::trackmodeClick() {
    platform::Guarded([&] {
        trackmode->setChecked(!trackmode->isChecked());
        trackmode1->setChecked(trackmode->isChecked());
    });
}
