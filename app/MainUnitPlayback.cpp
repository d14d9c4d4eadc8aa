// Playing the Morse field as sound, and track mode.
#include "app/MainUnit.h"

#include "platform/Guard.h"

void TMainForm::Listen1Click() {}

void TMainForm::trackmodeClick() {
    platform::Guarded([&] {
        trackmode->setChecked(!trackmode->isChecked());
        trackmode1->setChecked(trackmode->isChecked());
    });
}
