// The main window's part in the program's start-up: the splash and the
// sound file's path.
#include "app/MainUnit.h"

#include "app/IntroUnit.h"
#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/Strings.h"

#include <QTimer>

namespace {

constexpr int kEditMenuImage = 16;

} // namespace

void TMainForm::ShowIntroFormTimerTimer() {
    platform::Guarded([&] {
        // Never started again: the splash shows once per run.
        ShowIntroFormTimer->stop();
        IntroForm->ShowModal();
    });
}

void TMainForm::FormActivate() {
    platform::Guarded([&] {
        platform::SetImageIndex(Edit1->menuAction(), ImageList1, kEditMenuImage);
        SoundFile = SoundFileFor(platform::ToStd(platform::Application().ExeName()));
    });
}
