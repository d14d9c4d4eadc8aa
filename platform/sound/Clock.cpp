#include "platform/sound/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

void SystemClock::Sleep(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

} // namespace platform
