#pragma once

#include "platform/sound/Clock.h"

#include <vector>

namespace platform {

/// A clock for tests: `Sleep` returns at once and moves a virtual "now"
/// forward. Time starts at 0 and counts milliseconds; sound outputs bound to
/// the clock move it too, by the length of what they play.
class VirtualClock final : public IClock {
public:
    void Sleep(int milliseconds) override;

    /// Moves "now" forward by `milliseconds` (ignored when negative).
    void Advance(double milliseconds);

    /// Milliseconds since the clock was made.
    double Now() const;

    /// Every `Sleep` so far, in order, as asked (zero and negative ones too).
    const std::vector<int>& Sleeps() const;

private:
    double now_ = 0.0;
    std::vector<int> sleeps_;
};

} // namespace platform
