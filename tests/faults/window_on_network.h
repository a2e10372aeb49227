#pragma once

#include "manual_clock.h"
#include "monitor/ping_form.h"
#include "namespace_entry.h"
#include "netstack/wait_hook.h"
#include "toolkit/memo.h"
#include "wait_skipping_kernel.h"

#include <cstdint>
#include <string>

namespace faults {

// The main window with its real echo client, on this thread moved into the
// client's namespace, on a manual clock that a probe's time-out moves on by
// exactly its 9 s. Ticks are the test's calls, so every time logged is known
// to the second.
class TWindowOnNetwork {
public:
    TWindowOnNetwork(const std::string& clientNs, const monitor::TMonitorSettings& settings,
                     testsupport::TEnteredNamespace::TEtcFiles etc = testsupport::TEnteredNamespace::TEtcFiles::Machine)
        : FInside(clientNs, etc), FKernel(Clock), FForm(settings) {
        // Sliced waits would each move the clock by one slice; one whole
        // wait is skipped instead.
        netstack::SetWaitHook({});
    }

    monitor::TForm1& Form() { return FForm; }
    monitor::TMonitorState& State() { return FForm.State(); }

    // The probe cycle, `afterMs` after the previous one ended.
    void Tick(std::int64_t afterMs = 1000) {
        Clock.Advance(afterMs);
        FForm.Button1Click();
    }

    static std::string LastLine(const toolkit::TMemo& list) {
        return list.Count() == 0 ? std::string() : list.Line(list.Count() - 1);
    }
    static bool IsReplyTime(const std::string& line) {
        return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
    }

    // 15/12/2026 12:00:00 when the window starts.
    testsupport::TManualClock Clock;

private:
    testsupport::TEnteredNamespace FInside;
    TWaitSkippingKernel FKernel;
    monitor::TForm1 FForm;
};

}  // namespace faults
