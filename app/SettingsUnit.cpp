/*
 * Keeps the preferences in the dialog's own controls: the accessors read and write the widgets and
 * store no copy. A slider move takes effect for the pause getters at once and refreshes its label.
 * The radio group differs: choosing an item leaves the shared `SeparatorChar` alone until the Ok
 * handler converts and publishes it.
 */
#include "app/SettingsUnit.h"

#include "app/SharedState.h"
#include "platform/Guard.h"
#include "platform/RunTime.h"
#include "platform/Strings.h"

TSettingsForm* SettingsForm = nullptr;

namespace {

// Matches the tenths that `PauseText` shows: slider position 5 is 500 ms and is labelled as half a
// second.
constexpr int kPauseStepMs = 100;

} // namespace

QString PauseText(int position) {
    return platform::ToQt(platform::FloatToStr(position / 10.0)) + QStringLiteral(" s");
}

TSettingsForm::TSettingsForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    ApplyFormDescription();

    // Bound after the description has loaded, so loading runs no handler.
    connect(TrackBar1, &platform::TTrackBar::Change, this, &TSettingsForm::TrackBar1Change);
    connect(TrackBar2, &platform::TTrackBar::Change, this, &TSettingsForm::TrackBar2Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TSettingsForm::BitBtn1Click);
}

int TSettingsForm::SeparatorItem() const { return RadioGroup1->ItemIndex(); }

void TSettingsForm::SetSeparatorItem(int index) { RadioGroup1->SetItemIndex(index); }

QString TSettingsForm::SeparatorItemCaption(int index) const {
    return RadioGroup1->ItemCaption(index);
}

int TSettingsForm::Interval1() const { return TrackBar1->Position(); }

void TSettingsForm::SetInterval1(int position) { TrackBar1->SetPosition(position); }

int TSettingsForm::Interval2() const { return TrackBar2->Position(); }

void TSettingsForm::SetInterval2(int position) { TrackBar2->SetPosition(position); }

int TSettingsForm::SymbolPauseMs() const { return Interval1() * kPauseStepMs; }

int TSettingsForm::LetterPauseMs() const { return Interval2() * kPauseStepMs; }

void TSettingsForm::BitBtn1Click() {
    platform::Guarded([&] {
        // Set before the signal goes out, so a directly connected slot already reads the new
        // separator. With no item chosen (-1) it becomes the blank.
        SeparatorChar = SeparatorFromItem(SeparatorItem());
        emit SeparatorChosen();
        SetModalResult(1);
    });
}

void TSettingsForm::TrackBar1Change() {
    platform::Guarded([&] { Label2->setText(PauseText(Interval1())); });
}

void TSettingsForm::TrackBar2Change() {
    platform::Guarded([&] { Label4->setText(PauseText(Interval2())); });
}
