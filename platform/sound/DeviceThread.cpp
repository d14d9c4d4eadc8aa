/*
 * Hands calls one at a time to a detached worker thread and waits for each with a deadline. Run
 * puts the call into the shared State and wakes Work, which runs it unlocked, stores an exception
 * if one escaped and writes to an eventfd that Run polls. Between calls Work waits on the
 * condition variable, and runs the idle call if that wait runs out. Once Run has given up,
 * m_abandoned turns later calls away. That flag has no lock, so Run must not be entered from two
 * threads at once.
 */
#include "platform/sound/DeviceThread.h"

#include "platform/sound/StopRequest.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

// The mutex guards the fields down to error; done is fixed at construction and is used without it.
struct DeviceThread::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> call;
    std::function<void()> idleCall;
    std::chrono::milliseconds idleAfter{0};
    unsigned idleGeneration = 0;
    bool quit = false;
    std::exception_ptr error;
    // Written once per finished call; the caller polls it beside the stop
    // request's descriptor.
    int done = -1;

    State() : done(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    // Runs when the last owner lets go, so an abandoned call that ends late still writes to its
    // own descriptor.
    ~State() {
        if (done >= 0) ::close(done);
    }
};

DeviceThread::DeviceThread() : m_state(std::make_shared<State>()) {
    if (m_state->done < 0) {
        m_abandoned = true; // no way to wait for a call: run nothing
        return;
    }
    std::thread(&DeviceThread::Work, m_state).detach();
}

DeviceThread::~DeviceThread() {
    // The thread holds the state as long as it runs; it ends after its call.
    std::lock_guard lock(m_state->mutex);
    m_state->quit = true;
    m_state->wake.notify_all();
}

void DeviceThread::Work(std::shared_ptr<State> state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        // Looked at before quit, so a call handed over just ahead of the destructor still runs.
        if (state->call) {
            auto call = std::move(state->call);
            state->call = nullptr;
            lock.unlock();
            std::exception_ptr error;
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
            call = nullptr; // what it holds goes here, not on the caller's side
            lock.lock();
            state->error = error;
            const std::uint64_t one = 1;
            // The error is stored before this write, so a Run that reads the counter finds it in
            // place.
            [[maybe_unused]] const ssize_t written = ::write(state->done, &one, sizeof one);
            continue;
        }
        if (state->quit) {
            auto idle = std::move(state->idleCall); // what it holds goes here too
            lock.unlock();
            return;
        }
        // Remembered so that SetIdleCall can end a wait in progress: when the count goes from 3 to
        // 4, the loop starts over with the new call and delay.
        const auto generation = state->idleGeneration;
        const auto woken = [&] {
            return state->call || state->quit || state->idleGeneration != generation;
        };
        if (!state->idleCall) {
            state->wake.wait(lock, woken);
            continue;
        }
        // True means there is something new to look at; false means idleAfter passed undisturbed
        // and the idle call is due.
        if (state->wake.wait_for(lock, state->idleAfter, woken)) continue;
        auto idle = std::move(state->idleCall);
        state->idleCall = nullptr;
        lock.unlock();
        idle();
        idle = nullptr;
        lock.lock();
    }
}

DeviceThread::Outcome DeviceThread::Run(std::function<void()> call, TimePoint deadline,
                                        bool wakeOnStop) {
    if (m_abandoned) return Outcome::TimedOut;
    if (wakeOnStop && StopRequested()) {
        m_abandoned = true;
        return Outcome::Stopped;
    }
    {
        std::lock_guard lock(m_state->mutex);
        m_state->call = std::move(call);
        m_state->error = nullptr;
        m_state->wake.notify_all();
    }
    for (;;) {
        pollfd fds[2] = {{m_state->done, POLLIN, 0}, {StopRequestDescriptor(), POLLIN, 0}};
        const nfds_t count = wakeOnStop && fds[1].fd >= 0 ? 2 : 1;
        // Rounded up: 0.4 ms left becomes a poll of 1 ms, where truncation to 0 would spin until
        // the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        // Without the stop request's descriptor, look at the flag often.
        const int timeout = static_cast<int>(std::clamp<long>(
            left, 0, wakeOnStop && fds[1].fd < 0 ? 5 : std::numeric_limits<int>::max()));
        ::poll(fds, count, timeout);

        std::uint64_t finished = 0;
        // Tried before the stop and the deadline, so a call that finished at the same moment
        // counts as Done. A successful read also sets the counter back to zero for the next Run.
        if (::read(m_state->done, &finished, sizeof finished) == sizeof finished) {
            std::exception_ptr error;
            {
                std::lock_guard lock(m_state->mutex);
                error = std::exchange(m_state->error, nullptr);
            }
            if (error) std::rethrow_exception(error);
            return Outcome::Done;
        }
        if (wakeOnStop && StopRequested()) {
            m_abandoned = true;
            return Outcome::Stopped;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_abandoned = true;
            return Outcome::TimedOut;
        }
    }
}

void DeviceThread::SetIdleCall(std::function<void()> call, std::chrono::milliseconds after) {
    // Declared ahead of the lock, so the old call is destroyed only after the mutex has been
    // released.
    std::function<void()> previous;
    std::lock_guard lock(m_state->mutex);
    previous = std::move(m_state->idleCall);
    m_state->idleCall = std::move(call);
    m_state->idleAfter = after;
    ++m_state->idleGeneration;
    m_state->wake.notify_all();
}

bool DeviceThread::Abandoned() const { return m_abandoned; }

} // namespace platform
