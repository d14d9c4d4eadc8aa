#include "app/SettingsUnit.h"

#include "app/MainUnit.h"
#include "platform/Guard.h"
#include "platform/RunTime.h"
#include "platform/Strings.h"

TSettingsForm* SettingsForm = nullptr;

char SeparatorFromItem(int itemIndex) {
    switch (itemIndex) {
    case 0: return '/';
    case 1: return '|';
    case 2: return '\\';
    default: return ' ';
    }
}

QString PauseText(int position) {
    return platform::ToQt(platform::FloatToStr(position / 10.0)) + QStringLiteral(" s");
}

TSettingsForm::TSettingsForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    ApplyFormDescription();

    // Bound after the description has loaded, so loading runs no handler.
    connect(TrackBar1, &QSlider::valueChanged, this, &TSettingsForm::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TSettingsForm::TrackBar2Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TSettingsForm::BitBtn1Click);
}

TSettingsForm::~TSettingsForm() {
    if (::SettingsForm == this) ::SettingsForm = nullptr;
}

void TSettingsForm::BitBtn1Click() {
    platform::Guarded([&] {
        SeparatorChar = SeparatorFromItem(RadioGroup1->ItemIndex());
        MainForm->StatusBar1->SetPanelText(1, QStringLiteral("Separator is : ") +
                                                  QLatin1Char(SeparatorChar));
        SetModalResult(1);
    });
}

void TSettingsForm::TrackBar1Change() {
    platform::Guarded([&] { Label2->setText(PauseText(TrackBar1->value())); });
}

void TSettingsForm::TrackBar2Change() {
    platform::Guarded([&] { Label4->setText(PauseText(TrackBar2->value())); });
}
