// The program: the application object, its windows, and the message loop.
#include "app/IntroUnit.h"
#include "app/MainUnit.h"
#include "app/PrintUnit.h"
#include "app/SettingsUnit.h"
#include "app/TableUnit.h"
#include "platform/Application.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    platform::TApplication application;
    application.Initialize();
    application.SetTitle(QStringLiteral("Tiravo 2.0"));
    application.SetHelpFile(QStringLiteral(TIRAVO_HELP_FILE));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/tiravo.png")));

    // Every window lives until the program ends; they go in reverse order.
    const auto mainForm = platform::CreateForm(MainForm);
    const auto introForm = platform::CreateForm(IntroForm);
    // InfoForm (the About box) is created here.
    const auto tableForm = platform::CreateForm(TableForm);
    // QuizForm is created here.
    const auto settingsForm = platform::CreateForm(SettingsForm);
    const auto printForm = platform::CreateForm(PrintForm);
    PrintForm->UseFields(*MainForm->CleanScreen, *MainForm->DirtyScreen);

    application.SetShowMainForm(false);
    MainForm->SetVisible(false);
    return application.Run();
}
