#pragma once

#include "platform/Form.h"

#include "quiz/ui_QuizUnit.h"

#include <string>

class TSettingsForm;

namespace platform {
class IClock;
class TMediaPlayer;
} // namespace platform

/// " Tiravo : The Quiz": makes up a random sentence of letters and/or digits,
/// plays its Morse code, and reveals the sentence or its code on request,
/// for the user to compare with what they typed. It neither compares nor
/// scores.
class TQuizForm : public platform::TForm, public Ui::QuizForm {
    Q_OBJECT
public:
    explicit TQuizForm(QWidget* parent = nullptr);

    /// The player Hear plays through (the main window's) and the clock it
    /// sleeps on; both outlive the window.
    void UseSound(platform::TMediaPlayer& player, platform::IClock& clock);
    /// The settings dialog whose separator item Generate reads.
    void UseSettings(const TSettingsForm& settings);

    /// The speed pause before every character: |speed| x 100 ms.
    int SpeedPauseMs() const;

public slots:
    /// OnShow: forgets the sentence and writes the buttons' captions and the
    /// opening status text; the fields and the controls keep their state.
    void FormShow();
    /// Generate.
    void BitBtn1Click();
    /// Hear: plays the sentence's Morse code at the chosen speed.
    void BitBtn2Click();
    /// Reveals the sentence field until the next Generate.
    void BitBtn3Click();
    /// Shows the code field exactly while the toggle is down.
    void SpeedButton1Click();
    /// Names the speed in the slider's hint.
    void TrackBar1Change();

private:
    void SetStatus(const QString& text);

    platform::TMediaPlayer* m_player = nullptr;
    platform::IClock* m_clock = nullptr;
    const TSettingsForm* m_settings = nullptr;
};

/// The sentence of the last Generate, capital letters and digits; emptied
/// each time the window is shown.
extern std::string QuizSentence;
/// Its Morse code, in the variant and with the separator in force at that
/// Generate; emptied each time the window is shown.
extern std::string QuizMorse;

extern TQuizForm* QuizForm;
