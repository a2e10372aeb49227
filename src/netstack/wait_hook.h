#pragma once

#include <functional>

namespace netstack {

// Called between the slices of a long wait for a socket, so that a caller
// on a user-interface thread can keep its windows painted. An empty
// function removes the hook.
void SetWaitHook(std::function<void()> hook);
const std::function<void()>& WaitHook();

// The longest single wait, in milliseconds, while a hook is installed.
inline constexpr int WaitSliceMs = 20;

}  // namespace netstack
