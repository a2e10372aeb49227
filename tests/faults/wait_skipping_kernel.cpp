/*
 * Caps each real poll at the grace and, when nothing became ready, moves the manual clock by the
 * whole time-out asked for instead.
 */
#include "wait_skipping_kernel.h"

#include <algorithm>

namespace faults {

TWaitSkippingKernel::TWaitSkippingKernel(testsupport::TManualClock& clock, std::chrono::milliseconds grace)
    : FClock(clock), FGraceMs(static_cast<int>(grace.count())) {
    netstack::SetKernel(this);
}

TWaitSkippingKernel::~TWaitSkippingKernel() { netstack::SetKernel(nullptr); }

int TWaitSkippingKernel::Poll(pollfd* fds, nfds_t count, int timeoutMs) {
    const int realWait = timeoutMs < 0 ? FGraceMs : std::min(timeoutMs, FGraceMs);
    const int ready = FReal.Poll(fds, count, realWait);
    // A negative, unbounded wait or a zero-time check never moves the clock.
    if (ready == 0 && timeoutMs > 0) FClock.Advance(timeoutMs);
    return ready;
}

}  // namespace faults
