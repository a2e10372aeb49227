#pragma once

#include <functional>

namespace toolkit {

// The one-thread model: every click, timer and close handler runs through
// the gate, one at a time. A handler that keeps the windows painted while
// it waits (ProcessNonInputEvents) lets Qt fire timers and deliver events;
// whatever handler they would start is queued and runs right after the
// running one ends, so handlers never nest.
//
// Rules:
//  - Run: runs the handler now, or queues it when a handler is running.
//  - Defer: as Run, but at most one queued entry per key; a timer tick that
//    falls due while a handler runs is delivered once after it and missed
//    ticks are not made up.
//  - Cancel: drops the queued entry of a key (a timer switched off).
//  - An exception escaping a handler is shown in the default error box and
//    the program goes on; queued handlers still run.
//  - Inside a TModalScope the gate is open again, as a modal message box
//    keeps the message loop (and with it the timers) running.
class THandlerGate {
public:
    static void Run(const std::function<void()>& handler);
    static void Defer(const void* key, const std::function<void()>& handler);
    static void Cancel(const void* key);
    // Runs the handler now, even inside a running one (a direct call from
    // that handler), with the same report of an escaping exception. Returns
    // false when an exception escaped.
    static bool Call(const std::function<void()>& handler);
    static bool Busy();
    // Handlers waiting to run (for tests and diagnostics).
    static int Pending();
};

// Opens the gate while a modal box is shown; restores it when destroyed.
class TModalScope {
public:
    TModalScope();
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    bool FWasBusy;
};

}  // namespace toolkit
