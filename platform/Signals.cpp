#include "platform/Signals.h"

#include "platform/sound/StopRequest.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the signal handler; -1 while no watch exists.
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void OnSignal(int signal) {
    // Playback runs without the event loop: its sleeps and waits wake on the
    // stop request and end the sequence, and the loop then sees the byte.
    platform::RequestStop();
    const int savedErrno = errno;
    const int fd = g_writeEnd;
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        // A full pipe already holds a pending request; nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void SetDisposition(void (*action)(int)) {
    struct sigaction what {};
    what.sa_handler = action;
    sigemptyset(&what.sa_mask);
    what.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &what, nullptr);
}

class TerminationWatch : public QObject {
public:
    TerminationWatch(int readEnd, int writeEnd, std::function<void()> handler, QObject* owner)
        : QObject(owner), m_readEnd(readEnd), m_writeEnd(writeEnd), m_handler(std::move(handler)),
          m_notifier(readEnd, QSocketNotifier::Read, this) {
        s_current = this;
        g_writeEnd = writeEnd;
        SetDisposition(OnSignal);
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { Drain(); });
    }

    ~TerminationWatch() override {
        if (s_current == this) {
            SetDisposition(SIG_DFL);
            g_writeEnd = -1;
            s_current = nullptr;
        }
        ::close(m_readEnd);
        ::close(m_writeEnd);
    }

    static TerminationWatch* s_current;

private:
    void Drain() {
        unsigned char bytes[16];
        ssize_t count = 0;
        while ((count = ::read(m_readEnd, bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < count; ++i) {
                if (m_handler) m_handler();
            }
        }
    }

    int m_readEnd;
    int m_writeEnd;
    std::function<void()> m_handler;
    QSocketNotifier m_notifier;
};

TerminationWatch* TerminationWatch::s_current = nullptr;

} // namespace

void OnTerminationRequest(std::function<void()> handler, QObject* owner) {
    delete TerminationWatch::s_current;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return; // the signals keep their defaults
    new TerminationWatch(ends[0], ends[1], std::move(handler), owner);
}

} // namespace platform
