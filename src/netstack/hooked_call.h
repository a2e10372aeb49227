#pragma once

#include "netstack/wait_hook.h"

#include <chrono>
#include <future>
#include <utility>

namespace netstack {

// Runs a blocking call that has no time-out of its own (a name look-up can
// take the resolver's full retry time) so that the wait hook keeps being
// served meanwhile: the call goes to a worker thread and the caller waits for
// it in slices. The caller still waits for the result, so the call keeps the
// one-at-a-time order of everything else; without a hook it runs in place.
template <typename Call>
auto CallServingWaitHook(Call&& call) {
    const auto& hook = WaitHook();
    if (!hook) return call();
    auto result = std::async(std::launch::async, std::forward<Call>(call));
    while (result.wait_for(std::chrono::milliseconds(WaitSliceMs)) != std::future_status::ready) hook();
    return result.get();
}

}  // namespace netstack
