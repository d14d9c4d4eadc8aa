#include "app/Program.h"

#include "app/MainUnit.h"
#include "app/PrintUnit.h"
#include "app/SettingsUnit.h"

void ConnectWindows(platform::TMediaPlayer& player, platform::IClock& clock) {
    if (MainForm) {
        MainForm->UseSound(player, clock);
        if (SettingsForm) {
            QObject::connect(SettingsForm, &TSettingsForm::SeparatorChosen, MainForm,
                             &TMainForm::ShowSeparator);
        }
        if (PrintForm) PrintForm->UseFields(*MainForm->CleanScreen, *MainForm->DirtyScreen);
    }
}
