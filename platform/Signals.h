#pragma once

#include <functional>

class QObject;

namespace platform {

/// Runs `handler` on the user-interface thread, through whichever event loop
/// is running (a modal window's nested one included), each time the process
/// receives SIGTERM, SIGINT or SIGHUP. The signal itself only makes the
/// sound layer's stop request (`platform/sound/StopRequest.h`), so that a
/// sequence that plays ends at once, and writes a byte to a pipe that the
/// loop watches. The request stands until `ClearStopRequest`. The watch lasts as long as `owner`;
/// when it ends, the signals get their default actions back. One watch at a time: a later call
/// replaces the earlier one.
void OnTerminationRequest(std::function<void()> handler, QObject* owner);

} // namespace platform
