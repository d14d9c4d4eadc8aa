/*
 * Moves a virtual time forward without waiting, and makes the process-wide stop request when that
 * time reaches a scheduled moment.
 */
#include "platform/sound/testing/VirtualClock.h"

#include "platform/sound/StopRequest.h"

#include <algorithm>

namespace platform {

void VirtualClock::Sleep(int milliseconds) {
    // Recorded even while a stop stands and the time does not move.
    m_sleeps.push_back(milliseconds);
    if (!StopRequested()) Advance(milliseconds);
}

bool VirtualClock::Advance(double milliseconds) {
    if (milliseconds <= 0) return true;
    // Reaching the moment exactly counts: from 100, an advance of 50 with a stop at 150 ends at
    // 150 and returns false. The maximum keeps time from running backwards when the stop was
    // scheduled in the past.
    if (m_stopAt && *m_stopAt <= m_now + milliseconds) {
        m_now = std::max(m_now, *m_stopAt);
        m_stopAt.reset();
        RequestStop();
        return false;
    }
    m_now += milliseconds;
    return true;
}

void VirtualClock::RequestStopAt(double milliseconds) { m_stopAt = milliseconds; }

double VirtualClock::Now() const { return m_now; }

const std::vector<int>& VirtualClock::Sleeps() const { return m_sleeps; }

} // namespace platform
