// The main window's part in the program's start-up: the splash and the
// sound file's path.
#include "app/MainUnit.h"

#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/RunTime.h"
#include "platform/Strings.h"

#include <QTimer>

namespace {

constexpr int kEditMenuImage = 16;

} // namespace

void TMainForm::ShowIntroFormTimerTimer() {
    platform::Guarded([&] { ShowIntroFormTimer->stop(); });
}

void TMainForm::FormActivate() {
    platform::Guarded([&] {
        platform::SetImageIndex(Edit1->menuAction(), ImageList1, kEditMenuImage);
        SoundFile = platform::ExtractFilePath(platform::ToStd(platform::Application().ExeName()));
        SoundFile += "/sound.wav";
    });
}
