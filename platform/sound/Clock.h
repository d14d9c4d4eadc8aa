#pragma once

namespace platform {

/// The passing of time as the player's callers see it: the pauses between the
/// sounds of a Morse sequence are sleeps of the calling thread. Injected, so
/// that tests can run a whole sequence on a virtual clock.
class IClock {
public:
    virtual ~IClock() = default;

    /// Blocks the calling thread for `milliseconds`; returns at once for zero
    /// or a negative value, and as soon as a stop is requested
    /// (`StopRequest.h`), also when one stands already.
    virtual void Sleep(int milliseconds) = 0;
};

/// The real clock: `Sleep` blocks the calling thread.
class SystemClock final : public IClock {
public:
    void Sleep(int milliseconds) override;
};

} // namespace platform
