#pragma once

#include "platform/Form.h"

#include "app/ui_SettingsUnit.h"

/// "Your preferences :": the separator and the two pauses of playback. Its
/// controls are the settings themselves: translation, playback, the quiz and
/// the settings store ask it for them, however the dialog was closed.
class TSettingsForm : public platform::TForm, public Ui::SettingsForm {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget* parent = nullptr);

    /// The chosen separator item: 0 to 3 for "/", "|", "\" and "space", -1
    /// when none is chosen.
    int SeparatorItem() const;
    /// Chooses a separator item; the radio group clamps into -1..3.
    void SetSeparatorItem(int index);
    /// The caption of separator item `index` ("/", "|", "\", "space");
    /// raises `platform::EListError` for any other index, -1 included.
    QString SeparatorItemCaption(int index) const;

    /// The position of the pause slider before every character, 1 to 10.
    int Interval1() const;
    /// Moves that slider, clamped into 1..10; its label follows when the
    /// position changes.
    void SetInterval1(int position);
    /// The same for the extra pause before a character other than a dot or
    /// a dash.
    int Interval2() const;
    void SetInterval2(int position);

    /// The pause before every character of a played Morse text, in ms.
    int SymbolPauseMs() const;
    /// The extra pause before a character that is neither a dot nor a dash.
    int LetterPauseMs() const;

signals:
    /// Ok has set `SeparatorChar` from the chosen item.
    void SeparatorChosen();

public slots:
    void BitBtn1Click();
    void TrackBar1Change();
    void TrackBar2Change();
};

/// The text of a pause label for a slider position: tenths of a second.
QString PauseText(int position);

extern TSettingsForm* SettingsForm;
