#pragma once

#include "app/SharedState.h"
#include "platform/Form.h"
#include "platform/ImageList.h"

#include "app/ui_MainUnit.h"

#include <array>
#include <optional>

class QMenu;
class QTimer;

namespace platform {
class IClock;
class TMediaPlayer;
} // namespace platform

/// The main window: the text field above, the Morse field below, the
/// Translate button between them, the menus and the status bar.
class TMainForm : public platform::TForm, public Ui::MainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    /// The glyphs of the menus.
    platform::TImageList ImageList1;
    /// The context menu of the window outside the two fields.
    QMenu* MainPopupMenu = nullptr;
    /// Shows the splash half a second after the window has been created.
    QTimer* ShowIntroFormTimer = nullptr;

    /// The invisible media player that plays the sound file, for the Morse
    /// field and the quiz; null until UseSound.
    platform::TMediaPlayer* MorsePlayer = nullptr;
    /// The clock whose sleeps make the pauses of playback.
    platform::IClock& Clock() const { return *m_clock; }
    /// Plays through `player` and pauses on `clock` from now on; both must
    /// outlive the window.
    void UseSound(platform::TMediaPlayer& player, platform::IClock& clock);

    /// Panel 0 of the status bar for the direction `TranslationWay` holds.
    static QString DirectionText(bool textToMorse);

    /// How many settings are kept between runs.
    static constexpr std::size_t kStoredSettings = 8;

    /// OnClose: saves the settings from the controls of this window, the quiz
    /// window and the settings dialog into the current user's registry. A
    /// failed write raises `platform::ERegistryException`, which keeps the
    /// window open. Values this run has not loaded are written only when the
    /// user changed their control.
    void FormClose();

public slots:
    void FormCreate();
    void FormActivate();
    /// OnShow: loads the stored settings into the controls, sets
    /// `InvertedMorse` from the variant and writes the separator's caption
    /// into panel 1 of the status bar.
    void FormShow();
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

    /// The settings dialog's Ok has chosen a separator: panel 1 shows it.
    void ShowSeparator();

private:
    void BindEvents();

    platform::IClock* m_clock = nullptr;
    // What this run knows of each stored setting: whether the load looked at
    // it, and the controls' values once it had run.
    std::array<bool, kStoredSettings> m_settingKnown{};
    std::optional<std::array<int, kStoredSettings>> m_settingBaseline;
};

/// The main window, created first of all windows.
extern TMainForm* MainForm;
