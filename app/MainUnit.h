#pragma once

#include "platform/Form.h"
#include "platform/ImageList.h"

#include "ui_MainUnit.h"

#include <memory>
#include <string>
#include <string_view>

class QMenu;
class QTimer;

namespace platform {
class IClock;
class ISoundOutput;
class TMediaPlayer;
} // namespace platform

/// The main window: the text field above, the Morse field below, the
/// Translate button between them, the menus and the status bar.
class TMainForm : public platform::TForm, public Ui::MainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    /// The glyphs of the menus.
    platform::TImageList ImageList1;
    /// The context menu of the window outside the two fields.
    QMenu* MainPopupMenu = nullptr;
    /// Shows the splash half a second after the window has been created.
    QTimer* ShowIntroFormTimer = nullptr;

    /// The invisible media player that plays the sound file, for the Morse
    /// field and the quiz.
    platform::TMediaPlayer* MorsePlayer = nullptr;
    /// The clock whose sleeps make the pauses of playback.
    platform::IClock& Clock() const { return *m_clock; }
    /// Plays through `output` and pauses on `clock` from now on (both must
    /// outlive the window); by default the sound device and the real clock.
    void UseSound(platform::IClock& clock, platform::ISoundOutput& output);

    /// Panel 0 of the status bar for the direction `TranslationWay` holds.
    static QString DirectionText(bool textToMorse);

public slots:
    void FormCreate();
    void FormActivate();
    void ShowIntroFormTimerTimer();

    void TranslateClick();
    void Reversetranslationway1Click();
    void ComboBox1Change();
    void Exit1Click();

    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Clear1Click();
    void Cut2Click();
    void Copy2Click();
    void Paste2Click();
    void Clear2Click();

    void Listen1Click();
    void trackmodeClick();
    void Changeseparator1Click();
    void Viewtable1Click();
    void Print1Click();
    void Quiz1Click();
    void index1Click();
    void About1Click();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BindEvents();

    std::unique_ptr<platform::IClock> m_systemClock;
    std::unique_ptr<platform::ISoundOutput> m_soundDevice;
    std::unique_ptr<platform::TMediaPlayer> m_player;
    platform::IClock* m_clock = nullptr;
};

/// The main window, created first of all windows.
extern TMainForm* MainForm;

/// Direction of Translate: true = text to Morse (upper field into lower).
extern bool TranslationWay;
/// Variant: true = inverted codes, every dot and dash exchanged.
extern bool InvertedMorse;
/// The separator that follows every code in Morse text.
extern char SeparatorChar;
/// Full path of the sound file, set when the main window is activated.
extern std::string SoundFile;

/// The sound file's path for the program file `exeName`: its folder followed
/// by "/sound.wav".
std::string SoundFileFor(std::string_view exeName);
