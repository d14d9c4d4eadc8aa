/*
 * Runs the splash's countdown on two timers in turn, with the remaining count kept in the text of
 * Waiting itself. Activation resets the count and starts the short delay, whose end starts the
 * one-second tick. The tick that finds the count used up ends the modal state and shows the main
 * window.
 */
#include "app/IntroUnit.h"

#include "platform/Application.h"
#include "platform/Guard.h"
#include "platform/RunTime.h"
#include "platform/Strings.h"
#include "platform/Timer.h"

#include <QTimer>

TIntroForm* IntroForm = nullptr;

namespace {

constexpr int kIntroInterval = 300;
constexpr int kWaitingInterval = 1000;

} // namespace

TIntroForm::TIntroForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    ApplyFormDescription();

    IntroTimer = platform::CreateTimer(this, QStringLiteral("IntroTimer"), kIntroInterval, false);
    WaitingTimer =
        platform::CreateTimer(this, QStringLiteral("WaitingTimer"), kWaitingInterval, false);

    connect(this, &TForm::Activated, this, &TIntroForm::FormActivate);
    connect(IntroTimer, &QTimer::timeout, this, &TIntroForm::IntroTimerTimer);
    connect(WaitingTimer, &QTimer::timeout, this, &TIntroForm::WaitingTimerTimer);
}

void TIntroForm::FormActivate() {
    platform::Guarded([&] {
        // Every activation puts the count back to 2, even in the middle of a countdown, which then
        // lasts longer.
        Waiting->setText(QStringLiteral("2"));
        // A running delay goes on unchanged; a stopped one starts anew.
        if (!IntroTimer->isActive()) IntroTimer->start();
    });
}

void TIntroForm::IntroTimerTimer() {
    platform::Guarded([&] {
        IntroTimer->stop();
        if (!WaitingTimer->isActive()) WaitingTimer->start();
    });
}

void TIntroForm::WaitingTimerTimer() {
    platform::Guarded([&] {
        const long long count = platform::StrToInt(platform::ToStd(Waiting->text()));
        // Showing 0 is not yet the end: two ticks take the label from 2 to 0 and a third closes
        // the splash, about 3.3 seconds after activation.
        if (count > 0) {
            Waiting->setText(platform::ToQt(platform::IntToStr(count - 1)));
            return;
        }
        WaitingTimer->stop();
        SetModalResult(1);
        if (platform::TForm* main = platform::Application().MainForm()) main->SetVisible(true);
    });
}
