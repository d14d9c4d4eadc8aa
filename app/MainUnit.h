#pragma once

#include "app/SharedState.h"
#include "platform/Form.h"
#include "platform/ImageList.h"

#include "app/ui_MainUnit.h"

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

    /// The settings dialog's Ok has chosen a separator: panel 1 shows it.
    void ShowSeparator();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BindEvents();

    platform::IClock* m_clock = nullptr;
};

/// The main window, created first of all windows.
extern TMainForm* MainForm;
