#include "platform/sound/testing/VirtualClock.h"

namespace platform {

void VirtualClock::Sleep(int milliseconds) {
    sleeps_.push_back(milliseconds);
    Advance(milliseconds);
}

void VirtualClock::Advance(double milliseconds) {
    if (milliseconds > 0) {
        now_ += milliseconds;
    }
}

double VirtualClock::Now() const { return now_; }

const std::vector<int>& VirtualClock::Sleeps() const { return sleeps_; }

} // namespace platform
