#pragma once

#include "platform/Form.h"

#include "ui_SettingsUnit.h"

/// "Your preferences :": the separator and the two pauses of playback. Its
/// controls are the settings themselves: translation, playback and the quiz
/// read them directly, however the dialog was closed.
class TSettingsForm : public platform::TForm, public Ui::SettingsForm {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget* parent = nullptr);
    ~TSettingsForm() override;

public slots:
    void BitBtn1Click();
    void TrackBar1Change();
    void TrackBar2Change();
};

/// The separator character of a separator item: '/', '|', '\' and ' ' for
/// the items 0 to 3, the blank for any other index (none chosen).
char SeparatorFromItem(int itemIndex);

/// The text of a pause label for a track bar position: tenths of a second.
QString PauseText(int position);

extern TSettingsForm* SettingsForm;
