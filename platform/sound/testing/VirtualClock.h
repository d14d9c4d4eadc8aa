#pragma once

#include "platform/sound/Clock.h"

#include <optional>
#include <vector>

namespace platform {

/// A clock for tests: `Sleep` returns at once and moves a virtual "now"
/// forward. Time starts at 0 and counts milliseconds; sound outputs bound to
/// the clock move it too, by the length of what they play.
///
/// A stop request can be scheduled at a virtual time: the clock stops there,
/// makes the request (`RequestStop`) and, like the real clock, sleeps no more
/// while it stands.
class VirtualClock final : public IClock {
public:
    void Sleep(int milliseconds) override;

    /// Moves "now" forward by `milliseconds` (ignored when negative), but not
    /// past a scheduled stop request; returns false when it stopped there.
    bool Advance(double milliseconds);

    /// Makes the stop request when "now" reaches `milliseconds`.
    void RequestStopAt(double milliseconds);

    /// Milliseconds since the clock was made.
    double Now() const;

    /// Every `Sleep` so far, in order, as asked (zero and negative ones too).
    const std::vector<int>& Sleeps() const;

private:
    double m_now = 0.0;
    std::optional<double> m_stopAt;
    std::vector<int> m_sleeps;
};

} // namespace platform
