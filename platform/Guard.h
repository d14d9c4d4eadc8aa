#pragma once

#include <exception>
#include <utility>

namespace platform {

/// Shows an error that escaped an event handler in the application's error
/// box (defined in Application.cpp).
void HandleException(const std::exception& error);
void HandleUnknownException();

/// Runs one event handler. An error that escapes it abandons the rest of the
/// command and is shown in the application's error box; the program goes on.
/// Every handler that the windows bind runs through this.
template <typename Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleUnknownException();
    }
}

} // namespace platform
