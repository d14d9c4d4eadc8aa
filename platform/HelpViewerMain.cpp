// The help viewer, a program of its own: started by the program with the
// name of its help socket, it shows each request that comes through that
// socket in its one window, and ends when the socket closes.
#include "platform/HelpLink.h"
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QDataStream>
#include <QLocalSocket>
#include <QScrollBar>
#include <QTextBrowser>

#include <cstdio>

namespace {

constexpr int kConnectMs = 5000;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tiravo-help"));
    // Closed, the window only hides: the program's next request shows it.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tiravo-help SOCKET\n");
        return 2;
    }

    QLocalSocket socket;
    socket.connectToServer(arguments.at(1));
    if (!socket.waitForConnected(kConnectMs)) {
        std::fprintf(stderr, "tiravo-help: %s\n", qPrintable(socket.errorString()));
        return 1;
    }

    platform::HelpViewer viewer;
    QObject::connect(&socket, &QLocalSocket::disconnected, &application, &QApplication::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &viewer, [&] {
        QDataStream stream(&socket);
        for (;;) {
            stream.startTransaction();
            platform::HelpRequest request;
            stream >> request;
            if (!stream.commitTransaction()) return;
            platform::HelpAnswer answer;
            answer.shown = viewer.ShowFile(request.file, request.anchor);
            answer.title = viewer.windowTitle();
            answer.top = viewer.Browser()->verticalScrollBar()->value();
            stream << answer;
            socket.flush();
        }
    });
    if (socket.state() != QLocalSocket::ConnectedState) return 0;
    return QApplication::exec();
}
