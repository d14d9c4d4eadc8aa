/*
 * Hands the windows the sound player, the clock and one another, so it must run after they are
 * created; a window that is null is skipped together with the links that need it.
 */
#include "app/Program.h"

#include "app/MainUnit.h"
#include "app/PrintUnit.h"
#include "app/SettingsUnit.h"
#include "quiz/QuizUnit.h"

void ConnectWindows(platform::TMediaPlayer& player, platform::IClock& clock) {
    if (MainForm) {
        MainForm->UseSound(player, clock);
        if (SettingsForm) {
            QObject::connect(SettingsForm, &TSettingsForm::SeparatorChosen, MainForm,
                             &TMainForm::ShowSeparator);
        }
        if (PrintForm) PrintForm->UseFields(*MainForm->CleanScreen, *MainForm->DirtyScreen);
    }
    if (QuizForm) {
        QuizForm->UseSound(player, clock);
        if (SettingsForm) QuizForm->UseSettings(*SettingsForm);
    }
}
