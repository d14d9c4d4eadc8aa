#pragma once

#include "platform/Form.h"

#include "app/ui_IntroUnit.h"

class QTimer;

/// The splash: the logo and a short notice, shown modally once at start-up.
/// It counts down from 2 once a second after a short delay; the end of the
/// count closes it and makes the main window visible.
class TIntroForm : public platform::TForm, public Ui::IntroForm {
    Q_OBJECT
public:
    explicit TIntroForm(QWidget* parent = nullptr);

    /// The start delay (300 ms), started by the activation.
    QTimer* IntroTimer = nullptr;
    /// The count's tick (1 s), started at the end of the delay.
    QTimer* WaitingTimer = nullptr;

public slots:
    void FormActivate();
    void IntroTimerTimer();
    void WaitingTimerTimer();
};

/// The splash, created second, right after the main window.
extern TIntroForm* IntroForm;
