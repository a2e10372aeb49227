/*
 * Keeps one busy flag and a queue of pending handlers: a handler arriving while the flag is clear
 * runs at once and then drains everything queued meanwhile before clearing it, so handlers never
 * overlap. Call runs each one and reports escaping exceptions; TModalScope clears the flag for the
 * life of a modal box.
 */
#include "toolkit/handler_gate.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <utility>

#include "toolkit/dialogs.h"

namespace toolkit {

namespace {

struct TPendingHandler {
    const void* key;  // nullptr: never coalesced
    std::function<void()> handler;
};

// Set by RunWithQueuedAfter until its queue drains; TModalScope clears it temporarily.
bool busy = false;

std::deque<TPendingHandler>& PendingHandlers() {
    static std::deque<TPendingHandler> pending;
    return pending;
}

void RunWithQueuedAfter(const std::function<void()>& handler) {
    busy = true;
    THandlerGate::Call(handler);
    auto& pending = PendingHandlers();
    // Handlers queued by the ones drained here are appended and run in this same loop, because the
    // flag stays set throughout.
    while (!pending.empty()) {
        // Moved out and popped before the call, so a Defer or Cancel made by this handler sees a
        // queue without it.
        TPendingHandler next = std::move(pending.front());
        pending.pop_front();
        THandlerGate::Call(next.handler);
    }
    busy = false;
}

}  // namespace

void THandlerGate::Run(const std::function<void()>& handler) { Defer(nullptr, handler); }

void THandlerGate::Defer(const void* key, const std::function<void()>& handler) {
    if (!busy) {
        RunWithQueuedAfter(handler);
        return;
    }
    auto& pending = PendingHandlers();
    const bool alreadyQueued = key != nullptr && std::any_of(pending.begin(), pending.end(),
                                                             [key](const TPendingHandler& p) { return p.key == key; });
    if (!alreadyQueued) pending.push_back({key, handler});
}

void THandlerGate::Cancel(const void* key) {
    auto& pending = PendingHandlers();
    std::erase_if(pending, [key](const TPendingHandler& p) { return p.key == key; });
}

bool THandlerGate::Call(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        // Anything else escaping into Qt's event loop would end the program and
        // lose the unsaved log.
        ShowErrorBox("Unknown error.");
    }
    return false;
}

bool THandlerGate::Busy() { return busy; }

int THandlerGate::Pending() { return static_cast<int>(PendingHandlers().size()); }

TModalScope::TModalScope() : FWasBusy(busy) { busy = false; }

TModalScope::~TModalScope() { busy = FWasBusy; }

}  // namespace toolkit
