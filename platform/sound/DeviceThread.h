#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

/// Runs the calls into a sound library on a thread of their own, one after
/// the other, so that the caller can give up on one that does not return: a
/// sound server that has stopped answering holds some of them for ever.
///
/// `Run` waits until its call has returned, its deadline has passed or a stop
/// is requested (`StopRequest.h`). When it gives up, the thread is abandoned:
/// the call goes on there to its own end, and then the thread ends; whatever
/// the call holds must be owned by the call (captured by value). An abandoned
/// thread runs nothing more, so the owner makes a new one.
class DeviceThread {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// How a `Run` ended.
    enum class Outcome {
        Done,     ///< the call returned (or raised: `Run` raises it again)
        TimedOut, ///< the deadline passed first; the thread is abandoned
        Stopped,  ///< a stop was requested first; the thread is abandoned
    };

    DeviceThread();
    /// Ends an idle thread and waits for it; abandons a busy one.
    ~DeviceThread();
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;

    /// Runs `call` on the thread. An error that the call raises is raised
    /// again here. With `wakeOnStop` false, a stop request does not end the
    /// wait (for a call that releases what the stream holds).
    Outcome Run(std::function<void()> call, TimePoint deadline, bool wakeOnStop = true);

    /// Once the thread has had no call for `after`, it runs `call` (once,
    /// until the next `Run`). An empty `call` cancels it.
    void SetIdleCall(std::function<void()> call, std::chrono::milliseconds after);

    /// Whether a `Run` gave up on this thread.
    bool Abandoned() const;

private:
    struct State;
    static void Work(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    bool m_abandoned = false;
};

} // namespace platform
