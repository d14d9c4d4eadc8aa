#pragma once

#include <QObject>
#include <QString>

class QDataStream;
class QLocalServer;
class QLocalSocket;
class QProcess;

namespace platform {

/// What the program asks of the help viewer: show `file` at `anchor`
/// (empty: its beginning).
struct HelpRequest {
    QString file;
    QString anchor;
};

/// What the viewer answers to each request: whether the file could be
/// shown, its title, and the top of its view (pixels scrolled down).
struct HelpAnswer {
    bool shown = false;
    QString title;
    int top = 0;
};

QDataStream& operator<<(QDataStream& stream, const HelpRequest& request);
QDataStream& operator>>(QDataStream& stream, HelpRequest& request);
QDataStream& operator<<(QDataStream& stream, const HelpAnswer& answer);
QDataStream& operator>>(QDataStream& stream, HelpAnswer& answer);

/// The program's end of the help viewer, a program of its own
/// (`tiravo-help`), so that help stays usable beside the program's modal
/// windows.
///
/// The first request starts the viewer, which connects back to a local
/// socket of this program; later requests go to the same viewer, and so to
/// its one window. The viewer ends when the link goes (the program ends, or
/// dies), and a viewer that has ended is started anew by the next request.
/// Nothing here waits for the viewer.
class HelpLink : public QObject {
    Q_OBJECT
public:
    explicit HelpLink(QString viewer, QObject* parent = nullptr);
    ~HelpLink() override;

    /// Shows `request` in the viewer, starting it if needed. False when the
    /// viewer cannot be started.
    bool Show(const HelpRequest& request);

    /// The viewer's process id while it runs, 0 otherwise.
    qint64 ViewerProcessId() const;

signals:
    /// The viewer has dealt with a request.
    void Answered(const platform::HelpAnswer& answer);

private:
    bool StartViewer();
    void Accept();
    void Send();
    void ReadAnswers();
    void Drop();

    QString m_viewer;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_socket = nullptr;
    QProcess* m_process = nullptr;
    HelpRequest m_pending;
    bool m_hasPending = false;
};

} // namespace platform
