/*
 * Holds the single process-wide wait hook in a function-local static, built on first use by either
 * SetWaitHook or WaitHook.
 */
#include "netstack/wait_hook.h"

namespace netstack {

namespace {
std::function<void()>& InstalledHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetWaitHook(std::function<void()> hook) { InstalledHook() = std::move(hook); }

const std::function<void()>& WaitHook() { return InstalledHook(); }

}  // namespace netstack
