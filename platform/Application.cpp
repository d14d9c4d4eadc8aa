/*
 * Holds the program-wide application object: it starts and ends the message loop, closes the main
 * form on request, shows message and error boxes and starts help. The constructor publishes the
 * object through g_instance, which the free functions below use to reach it. An ordinary end runs
 * from CloseMainForm to the form's close event, which calls Terminate once the close is accepted.
 * Message and error boxes pass through ShowBox to a replaceable sink. Forms report activation and
 * destruction here, so the two form pointers follow the living windows.
 */
#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/HelpLink.h"
#include "platform/Signals.h"
#include "platform/sound/StopRequest.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace platform {
namespace {

TApplication* g_instance = nullptr;

void DefaultBox(TApplication::BoxKind kind, const QString& caption, const QString& text) {
    QMessageBox box(kind == TApplication::BoxKind::Error ? QMessageBox::Critical
                                                         : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(kind == TApplication::BoxKind::Error ? QStringLiteral("ErrorBox")
                                                           : QStringLiteral("MessageBox"));
    // The message can be selected and copied, as in the desktop's own dialogs.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Blocks in a nested event loop until the box is dismissed, so timers and other events are
    // still handled meanwhile.
    box.exec();
}

} // namespace

TApplication::TApplication() : m_boxSink(DefaultBox) {
    Q_ASSERT(!g_instance);
    g_instance = this;
    // Only closing the main form ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    m_helpLink.reset(); // the viewer ends with the program
    g_instance = nullptr;
}

TApplication& TApplication::Instance() {
    Q_ASSERT(g_instance);
    return *g_instance;
}

TApplication& Application() { return TApplication::Instance(); }

void TApplication::Initialize() {
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { CloseMainForm(); });
#endif
    OnTerminationRequest(
        [this] {
            CloseMainForm();
            // The program goes on when its close was refused: the next
            // sequence plays again. Once it ends, nothing plays any more.
            if (!m_terminated) ClearStopRequest();
        },
        this);
}

// Close() delivers the close event before it returns, so m_endRequested covers exactly the time in
// which the form's closeEvent reads it. A close handler that throws then cannot keep the program
// alive. If the form is in its modal loop, the close only cancels that loop and m_terminated stays
// false.
void TApplication::CloseMainForm() {
    if (!m_mainForm || m_terminated) return;
    m_endRequested = true;
    m_mainForm->Close();
    m_endRequested = false;
}

void TApplication::SetTitle(const QString& title) {
    // Not the application display name: Qt would append it to every other
    // window's caption.
    m_title = title;
}

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

int TApplication::Run() {
    if (m_showMainForm && m_mainForm) m_mainForm->Show();
    // Showing the form can run handlers that call Terminate. An exit requested before the loop
    // starts has no effect in Qt, so the flag must be checked here or the loop would run on.
    if (m_terminated) return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    // The flag outlasts the exit call: a ShowModal entered later sees it, skips its loop and
    // returns 2.
    m_terminated = true;
    QCoreApplication::exit(0); // ends every running loop, nested ones included
}

void TApplication::Reset() {
    m_terminated = false;
    m_mainForm = nullptr;
    m_activeForm = nullptr;
    m_showMainForm = true;
    m_endRequested = false;
    // After QCoreApplication::exit() Qt ends every loop at once until its
    // main loop has run again: run it once, empty, where no loop runs.
    if (QThread::currentThread()->loopLevel() == 0) {
        // The exit is queued because it works only from inside a running loop; called directly, it
        // would leave the exec below waiting.
        QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

// Compares the last character's code with that of '.' (0x2E): "Disk full" becomes "Disk full.",
// and "Sure?" becomes "Sure?." because '?' is 0x3F, while "Stop!" stays as it is because '!' is
// 0x21. An empty message stays empty.
QString TApplication::ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void TApplication::ShowBox(BoxKind kind, const QString& text) {
    if (m_boxSink) m_boxSink(kind, m_title, text);
}

void TApplication::ShowMessage(const QString& text) { ShowBox(BoxKind::Message, text); }

void TApplication::ShowException(const QString& message) {
    ShowBox(BoxKind::Error, ErrorText(message));
}

bool TApplication::HelpCommand(int command, int data) {
    // An unsupported command returns false without a box, unlike a failure in ShowHelp, which
    // tells the user first.
    if (command != kHelpContents || data != 0) return false;
    return ShowHelp(QString());
}

bool TApplication::HelpContext(int context) {
    return ShowHelp(QStringLiteral("context-%1").arg(context));
}

void TApplication::SetHelpViewer(const QString& path) {
    m_helpViewerPath = path;
    // Dropping the link makes the next Help() build one for the new path; references returned by
    // Help() earlier end here.
    m_helpLink.reset();
}

HelpLink& TApplication::Help() {
    if (!m_helpLink) {
        if (m_helpViewerPath.isEmpty()) {
            // The default is stored, not just used, so that ShowHelp can name the viewer's path in
            // its failure message. Until the first call, HelpViewer() returns an empty path unless
            // one was set.
            m_helpViewerPath =
                QCoreApplication::applicationDirPath() + QStringLiteral("/tiravo-help");
        }
        m_helpLink = std::make_unique<HelpLink>(m_helpViewerPath);
    }
    return *m_helpLink;
}

bool TApplication::ShowHelp(const QString& anchor) {
    const QFileInfo file(m_helpFile);
    if (!file.isFile() || !file.isReadable()) {
        ShowMessage(QStringLiteral("The help file \"%1\" could not be opened.").arg(m_helpFile));
        return false;
    }
    // The path is made absolute so that the viewer, a separate program, need not share this one's
    // working folder.
    if (Help().Show({file.absoluteFilePath(), anchor})) return true;
    ShowMessage(
        QStringLiteral("The help viewer \"%1\" could not be started.").arg(m_helpViewerPath));
    return false;
}

void TApplication::FormActivated(TForm* form, bool always) {
    if (form == m_activeForm && !always) return;
    // Stored before the handler runs, so the handler sees the new active form, and a repeated
    // activation of the same form returns above instead of running it again.
    m_activeForm = form;
    form->EmitActivated();
}

// Called from the TForm destructor through Application(), so forms must be destroyed before the
// application object.
void TApplication::FormDestroyed(TForm* form) {
    if (m_activeForm == form) m_activeForm = nullptr;
    if (m_mainForm == form) m_mainForm = nullptr;
}

void ShowMessage(const QString& text) { Application().ShowMessage(text); }

void HandleException(const std::exception& error) {
    // The text of the exception is read as UTF-8. Without an application object there is no box
    // and the error is dropped.
    if (g_instance) g_instance->ShowException(QString::fromUtf8(error.what()));
}

void HandleUnknownException() {
    if (g_instance) g_instance->ShowException(QStringLiteral("An unexpected error occurred"));
}

} // namespace platform
