// The program: the application object, its windows, and the message loop.
#include "app/IntroUnit.h"
#include "app/MainUnit.h"
#include "app/SettingsUnit.h"
#include "app/TableUnit.h"
#include "platform/Application.h"

#include <QApplication>
#include <QIcon>

#include <memory>

namespace {

/// Creates a window from its form description, hidden, and stores it in its
/// instance variable. The first window created becomes the main form.
template <typename Form>
std::unique_ptr<Form> CreateForm(Form*& instance) {
    auto form = std::make_unique<Form>();
    instance = form.get();
    if (!platform::Application().MainForm()) platform::Application().SetMainForm(form.get());
    return form;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    platform::TApplication application;
    application.Initialize();
    application.SetTitle(QStringLiteral("Tiravo 2.0"));
    application.SetHelpFile(QStringLiteral(TIRAVO_HELP_FILE));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/tiravo.png")));

    // Every window lives until the program ends; they go in reverse order.
    const auto mainForm = CreateForm(MainForm);
    const auto introForm = CreateForm(IntroForm);
    // InfoForm (the About box) is created here.
    const auto tableForm = CreateForm(TableForm);
    // QuizForm is created here.
    const auto settingsForm = CreateForm(SettingsForm);
    // PrintForm comes last.

    application.SetShowMainForm(false);
    MainForm->SetVisible(false);
    return application.Run();
}
