// The program: the application object, its windows, and the message loop.
#include "app/MainUnit.h"
#include "app/SettingsUnit.h"
#include "app/TableUnit.h"
#include "platform/Application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    platform::TApplication application;
    application.SetTitle(QStringLiteral("Tiravo 2.0"));
    application.SetHelpFile(QStringLiteral(TIRAVO_HELP_FILE));

    TMainForm mainForm;
    MainForm = &mainForm;
    application.SetMainForm(&mainForm);
    TTableForm tableForm;
    TableForm = &tableForm;
    TSettingsForm settingsForm;
    SettingsForm = &settingsForm;

    return application.Run();
}
