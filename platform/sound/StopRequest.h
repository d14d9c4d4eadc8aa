#pragma once

namespace platform {

/// A request to stop playing at once, shared by the whole process: the
/// program asks for it when it has been told to end (a termination signal),
/// and the clock's sleeps and the sound output's writes and waits return as
/// soon as it is made. It stays made until `ClearStopRequest`.

/// Makes the request. Async-signal-safe: a signal handler may call it.
void RequestStop() noexcept;

/// Whether the request has been made and not yet cleared.
bool StopRequested() noexcept;

/// A descriptor that polls readable (POLLIN) while the request stands, for
/// waits that must wake on it; -1 when none could be made, in which case
/// waits look at `StopRequested` at least every few milliseconds.
int StopRequestDescriptor() noexcept;

/// Withdraws the request, so that the next sequence plays again.
void ClearStopRequest() noexcept;

/// Sleeps until `milliseconds` have passed or the request is made, whichever
/// comes first; returns whether it slept the whole time. Zero or a negative
/// value returns at once (true unless the request stands).
bool SleepUnlessStopped(int milliseconds);

} // namespace platform
