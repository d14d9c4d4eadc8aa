/*
 * Sleeps by way of SleepUnlessStopped, so a stop request can end the pause early.
 */
#include "platform/sound/Clock.h"

#include "platform/sound/StopRequest.h"

namespace platform {

void SystemClock::Sleep(int milliseconds) { SleepUnlessStopped(milliseconds); }

} // namespace platform
