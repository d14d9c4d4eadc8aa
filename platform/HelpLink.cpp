/*
 * Starts the help viewer as a separate process and exchanges requests and answers with it over a
 * local socket. Show stores the request, then either sends it at once or leaves it for Accept to
 * send when the started viewer connects. Answers come back through ReadAnswers as signals, and
 * Drop forgets the connection so that a later Show can start again.
 */
#include "platform/HelpLink.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace platform {
namespace {

// How long the program waits for the viewer to end by itself at exit before
// it is killed.
constexpr int kViewerExitMs = 2000;

// Process id 1234 and random value 0x2a give a name ending in "1234-0000002a", so two running
// programs do not share a socket.
QString SocketPath() {
    // The user's runtime folder (mode 0700) where there is one; otherwise the
    // socket itself admits only its user.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("tiravo-help-%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

} // namespace

// The stream carries no field names, so the order here must match the extraction operator, which
// the viewer process uses at the other end.
QDataStream& operator<<(QDataStream& stream, const HelpRequest& request) {
    return stream << request.file << request.anchor;
}

QDataStream& operator>>(QDataStream& stream, HelpRequest& request) {
    return stream >> request.file >> request.anchor;
}

QDataStream& operator<<(QDataStream& stream, const HelpAnswer& answer) {
    return stream << answer.shown << answer.title << qint32(answer.top);
}

QDataStream& operator>>(QDataStream& stream, HelpAnswer& answer) {
    qint32 top = 0;
    stream >> answer.shown >> answer.title >> top;
    answer.top = top;
    return stream;
}

HelpLink::HelpLink(QString viewer, QObject* parent)
    : QObject(parent), m_viewer(std::move(viewer)) {}

HelpLink::~HelpLink() {
    if (m_socket) {
        // Disconnected first, because abort() would otherwise run Drop in the middle of
        // destruction.
        m_socket->disconnect(this);
        m_socket->abort(); // the viewer ends when its link goes
    }
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        if (!m_process->waitForFinished(kViewerExitMs)) {
            m_process->kill();
            m_process->waitForFinished(kViewerExitMs);
        }
    }
    if (m_server) m_server->close();
}

bool HelpLink::Show(const HelpRequest& request) {
    // One request is kept at most: a second one made before the viewer connects replaces the
    // first. True means the request was sent or is waiting; whether the file was shown arrives
    // later through Answered.
    m_pending = request;
    m_hasPending = true;
    if (m_socket) {
        Send();
        return true;
    }
    // A viewer on its way takes the request once it has connected.
    if (m_process && m_process->state() != QProcess::NotRunning) return true;
    return StartViewer();
}

qint64 HelpLink::ViewerProcessId() const { return m_process ? m_process->processId() : 0; }

bool HelpLink::StartViewer() {
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &HelpLink::Accept);
    }
    // The server keeps listening after a viewer ends, so the next viewer gets the same socket
    // name.
    if (!m_server->isListening() && !m_server->listen(SocketPath())) {
        m_hasPending = false;
        return false;
    }
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(m_process, &QProcess::finished, this, &HelpLink::Drop);
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) Drop();
        });
    }
    m_process->start(m_viewer, {m_server->fullServerName()});
    if (!m_process->waitForStarted(kViewerExitMs)) {
        // Cleared so that a failed request is not sent by a later connection.
        m_hasPending = false;
        return false;
    }
    return true;
}

void HelpLink::Accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_socket) {
            socket->abort(); // one viewer
            socket->deleteLater();
            continue;
        }
        m_socket = socket;
        connect(socket, &QLocalSocket::readyRead, this, &HelpLink::ReadAnswers);
        connect(socket, &QLocalSocket::disconnected, this, &HelpLink::Drop);
        if (m_hasPending) Send();
    }
}

void HelpLink::Send() {
    QDataStream stream(m_socket);
    stream << m_pending;
    m_socket->flush();
    m_hasPending = false;
}

// An answer may arrive in pieces. A failed commit puts the bytes read back, and the next readyRead
// tries again from the start of that answer; several complete answers are emitted in one pass.
void HelpLink::ReadAnswers() {
    QDataStream stream(m_socket);
    for (;;) {
        stream.startTransaction();
        HelpAnswer answer;
        stream >> answer;
        if (!stream.commitTransaction()) return;
        emit Answered(answer);
    }
}

void HelpLink::Drop() {
    if (m_socket) {
        m_socket->disconnect(this);
        // Deletion is deferred because Drop can be running inside a signal of this same socket.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

} // namespace platform
