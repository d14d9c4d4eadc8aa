/*
 * Keeps one process-wide stop request in two forms: an atomic flag that says whether it stands,
 * and an eventfd that wakes code blocked in poll. A request sets the flag before it writes to the
 * descriptor, so a waiter that wakes finds the flag already set. Clearing resets both, and the
 * sleep below checks the flag on each pass and polls the descriptor in between.
 */
#include "platform/sound/StopRequest.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {
namespace {

// The descriptor is made before main() runs, so that the signal handler only
// ever writes to it.
const int g_descriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
std::atomic<bool> g_requested{false};

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

// Without a descriptor, a wait wakes this often to look at the flag.
constexpr int kFallbackPollMs = 5;

} // namespace

void RequestStop() noexcept {
    // The write may change errno, which code interrupted by a signal handler may be about to read.
    const int savedErrno = errno;
    g_requested.store(true);
    if (g_descriptor >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_descriptor, &one, sizeof one);
    }
    errno = savedErrno;
}

bool StopRequested() noexcept { return g_requested.load(); }

int StopRequestDescriptor() noexcept { return g_descriptor; }

void ClearStopRequest() noexcept {
    g_requested.store(false);
    // One read sets the counter back to zero however many requests were added; with none pending
    // it fails at once, as the descriptor is non-blocking.
    if (g_descriptor >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_descriptor, &count, sizeof count);
    }
}

bool SleepUnlessStopped(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (StopRequested()) return false;
        // Rounded up, so that 0.4 ms left polls for 1 ms; a timeout of 0 would spin until the
        // deadline.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return true;
        pollfd stop{g_descriptor, POLLIN, 0};
        const int timeout = g_descriptor >= 0
                                ? static_cast<int>(left)
                                : static_cast<int>(std::min<long>(left, kFallbackPollMs));
        ::poll(g_descriptor >= 0 ? &stop : nullptr, g_descriptor >= 0 ? 1 : 0, timeout);
    }
}

} // namespace platform
