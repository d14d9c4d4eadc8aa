// The program: the application object, its windows, and the message loop.
#include "about/InfoUnit.h"
#include "app/IntroUnit.h"
#include "app/MainUnit.h"
#include "app/PrintUnit.h"
#include "app/Program.h"
#include "app/SettingsUnit.h"
#include "app/TableUnit.h"
#include "app/resources/Pictures.h"
#include "platform/Application.h"
#include "platform/sound/Clock.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundOutput.h"
#include "quiz/QuizUnit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    platform::TApplication application;
    application.Initialize();
    application.SetTitle(QStringLiteral("Tiravo 2.0"));
    application.SetHelpFile(QStringLiteral(TIRAVO_HELP_FILE));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(pictures::kWindowIcon)));

    // The one media player, shared by the main window and the quiz, and the
    // clock their pauses sleep on.
    platform::SystemClock clock;
    const auto soundOutput = platform::CreateSoundOutput();
    platform::TMediaPlayer player(*soundOutput);

    // Every window lives until the program ends; they go in reverse order.
    const auto mainForm = platform::CreateForm(MainForm);
    const auto introForm = platform::CreateForm(IntroForm);
    const auto infoForm = platform::CreateForm(InfoForm);
    const auto tableForm = platform::CreateForm(TableForm);
    const auto quizForm = platform::CreateForm(QuizForm);
    const auto settingsForm = platform::CreateForm(SettingsForm);
    const auto printForm = platform::CreateForm(PrintForm);
    ConnectWindows(player, clock);

    application.SetShowMainForm(false);
    MainForm->SetVisible(false);
    return application.Run();
}
