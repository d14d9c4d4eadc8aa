#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

class TForm;
class HelpLink;

/// The help command that shows the table of contents of the help file.
inline constexpr int kHelpContents = 3;

/// The application object: title, help file, the main window, message
/// boxes and the default handler for errors that escape event handlers.
/// One per program, created after the QApplication.
class TApplication : public QObject {
    Q_OBJECT
public:
    TApplication();
    ~TApplication() override;

    /// The one instance; valid between construction and destruction.
    static TApplication& Instance();

    /// Prepares the program for its run: the desktop session ending and the
    /// termination signals (SIGTERM, SIGINT, SIGHUP) close the main form as
    /// its close box does, whichever loop is running.
    void Initialize();

    /// The title: caption of every message box of the program.
    QString Title() const { return m_title; }
    void SetTitle(const QString& title);

    /// The help file: HTML with a table of contents and one anchor per help
    /// context ("context-N").
    QString HelpFile() const { return m_helpFile; }
    void SetHelpFile(const QString& path) { m_helpFile = path; }

    /// The help viewer program; by default `tiravo-help` in the program's
    /// own folder.
    QString HelpViewer() const { return m_helpViewerPath; }
    void SetHelpViewer(const QString& path);
    /// The link to the help viewer, which runs as a program of its own so
    /// that help stays usable beside the program's modal windows.
    HelpLink& Help();

    /// Help commands: kHelpContents with data 0 shows the table of contents.
    /// Returns false when the help file could not be shown.
    bool HelpCommand(int command, int data);
    /// Shows the topic of help context `context`.
    bool HelpContext(int context);

    /// The full path of the running program file, symbolic links resolved.
    QString ExeName() const;

    /// The window whose closing ends the program (the first form created).
    TForm* MainForm() const { return m_mainForm; }
    void SetMainForm(TForm* form) { m_mainForm = form; }

    /// Whether the message loop is to show the main window when it starts.
    bool ShowMainForm() const { return m_showMainForm; }
    void SetShowMainForm(bool show) { m_showMainForm = show; }

    /// Runs the message loop until the program is told to end.
    int Run();
    /// Tells the program to end: every modal loop ends with result 2 and the
    /// message loop returns.
    void Terminate();
    bool Terminated() const { return m_terminated; }
    /// True while the main form is being closed because a termination signal
    /// came or the desktop session is ending: nobody is there to answer a
    /// message box, so an error of its close handler goes to stderr and the
    /// program ends all the same.
    bool EndRequested() const { return m_endRequested; }
    /// Forgets an earlier Terminate, the main form and the active form, as
    /// for a new run of the program (tests run many in one process).
    void Reset();

    /// The plain message window: the title as caption, no icon, one OK.
    void ShowMessage(const QString& text);
    /// The error box: the message (a period appended unless it ends in '.'
    /// or a character that sorts before it), the title as caption, a stop
    /// icon and OK.
    void ShowException(const QString& message);

    /// The message as the error box shows it.
    static QString ErrorText(const QString& message);

    /// Where message boxes go. Tests replace it to see what would be shown;
    /// by default a modal QMessageBox.
    enum class BoxKind { Message, Error };
    using BoxSink = std::function<void(BoxKind, const QString& caption, const QString& text)>;
    void SetBoxSink(BoxSink sink) { m_boxSink = std::move(sink); }

    /// The form that last became the program's focused window.
    TForm* ActiveForm() const { return m_activeForm; }

private:
    friend class TForm;
    // A form has become the focused window; its activation handler runs when
    // it was not the last one to be (or when `always`, for a modal showing).
    void FormActivated(TForm* form, bool always = false);
    void FormDestroyed(TForm* form);
    void ShowBox(BoxKind kind, const QString& text);
    // Shows the help file at `anchor` (empty: its table of contents).
    bool ShowHelp(const QString& anchor);
    void CloseMainForm();

    QString m_title;
    QString m_helpFile;
    TForm* m_mainForm = nullptr;
    TForm* m_activeForm = nullptr;
    bool m_showMainForm = true;
    bool m_terminated = false;
    bool m_endRequested = false;
    BoxSink m_boxSink;
    QString m_helpViewerPath;
    std::unique_ptr<HelpLink> m_helpLink;
};

/// Shorthand for TApplication::Instance().
TApplication& Application();

/// Creates a window from its form description, hidden, and stores it in its
/// instance variable, which goes back to null when the window is destroyed.
/// The first window created becomes the main form. The caller owns the window
/// for the program's life.
template <typename Form>
std::unique_ptr<Form> CreateForm(Form*& instance) {
    auto form = std::make_unique<Form>();
    instance = form.get();
    QObject::connect(form.get(), &QObject::destroyed, [&instance, created = form.get()] {
        if (instance == created) instance = nullptr;
    });
    if (!Application().MainForm()) Application().SetMainForm(form.get());
    return form;
}

/// The plain message window of the application.
void ShowMessage(const QString& text);

} // namespace platform
