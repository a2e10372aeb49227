// The probe cycle against real hosts: two namespaces the test makes, reached
// over veth pairs from a third one that the test process enters. Nothing is
// sent from the machine's own network namespace.

#include "log/log_window.h"
#include "manual_clock.h"
#include "monitor/ping_form.h"
#include "netns.h"
#include "rtl/number_text.h"
#include "toolkit/dialogs.h"
#include "toolkit/edit.h"
#include "toolkit/memo.h"
#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <unistd.h>

namespace monitor {
namespace {

// The real passage of time plus whatever the test skips: socket waits end as
// they would, while an outage grows by the skipped seconds.
class TSkippingClock final : public rtl::TClock {
public:
    // Registers itself as the process clock at once, so the form built after it reads this clock.
    TSkippingClock() : FLastReal(RealMs()) { rtl::SetClock(this); }

    rtl::TDateTime Now() const override {
        // Each read first moves the manual clock on by the real time elapsed since the previous
        // read.
        Sync();
        return FClock.Now();
    }
    std::uint64_t TickCount64() const override {
        Sync();
        return FClock.TickCount64();
    }
    // Adds time without waiting, so the next read reflects both the real time and every skip.
    void Skip(std::int64_t milliseconds) {
        Sync();
        FClock.Advance(milliseconds);
    }

private:
    static std::int64_t RealMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    // Advancing by the difference keeps FClock at its start plus all real time and all skips.
    // Being mutable lets the const readers do this.
    void Sync() const {
        const std::int64_t real = RealMs();
        FClock.Advance(real - FLastReal);
        FLastReal = real;
    }

    // Resets the process clock when the test ends.
    mutable testsupport::TManualClock FClock;
    mutable std::int64_t FLastReal;
};

// Moves the calling thread (the user-interface thread) into a namespace's
// network and back out when it goes.
class TEnteredNetwork {
public:
    // Opens the current namespace first so the destructor can return the thread to it.
    explicit TEnteredNetwork(const std::string& ns) : FOriginal(open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)) {
        const int target = open(("/var/run/netns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
        // Entered is true only if both descriptors opened and setns succeeded; otherwise the
        // thread stays where it was, and the test asserts on Entered().
        FEntered = FOriginal >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
        // The target descriptor is needed only for the setns call.
        if (target >= 0) close(target);
    }
    ~TEnteredNetwork() {
        // Returns to the original namespace only if the thread left it; the original descriptor is
        // closed whenever it opened.
        if (FEntered) setns(FOriginal, CLONE_NEWNET);
        if (FOriginal >= 0) close(FOriginal);
    }
    bool Entered() const { return FEntered; }

private:
    int FOriginal;
    bool FEntered = false;
};

// Scans the one-line-per-address listing for ns and returns the second field, the device, of the
// first line holding the address. Throws if no line matches.
std::string DeviceWithAddress(testsupport::TTestNetwork& network, const std::string& ns, const std::string& address) {
    const auto listing = network.Run(ns, "ip -o -4 addr show");
    std::istringstream lines(listing.Out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" " + address + "/") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string index, device;
        fields >> index >> device;
        return device;
    }
    throw std::runtime_error("no device with " + address + " in " + ns);
}

// A fresh temporary start directory, left again when the test ends.
class TStartDirectory {
public:
    TStartDirectory()
        : FPrevious(std::filesystem::current_path()),
          FPath(std::filesystem::temp_directory_path() / ("tvmon-e2e-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(FPath);
        std::filesystem::current_path(FPath);
    }
    ~TStartDirectory() {
        std::filesystem::current_path(FPrevious);
        std::filesystem::remove_all(FPath);
    }

private:
    std::filesystem::path FPrevious;
    std::filesystem::path FPath;
};

// The message boxes shown while it lives, instead of showing them.
struct TCapturedMessages {
    TCapturedMessages() {
        toolkit::SetDialogHook([this](toolkit::TDialogKind, const std::string& text) { texts.push_back(text); });
    }
    ~TCapturedMessages() { toolkit::SetDialogHook({}); }
    std::vector<std::string> texts;
};

// A probe list line holds a reply time only if it is nonempty and all digits; "ERR" fails.
bool IsReplyTime(const std::string& line) {
    return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
}

TEST(ProbeCycleEndToEnd, LinkCutForMoreThanThirtySecondsIsLoggedAndSaved) {
    // The test is skipped with the reason when namespaces cannot be made.
    if (const std::string reason = testsupport::NetnsUnavailableReason(); !reason.empty()) GTEST_SKIP() << reason;

    testsupport::TTestNetwork network;
    const std::string client = network.AddNamespace();
    const std::string host1 = network.AddNamespace();
    const std::string host2 = network.AddNamespace();
    // Each host sits on its own /24 behind its own veth link, so cutting one link leaves the other
    // host reachable.
    network.Connect(client, {"10.77.41.1/24"}, host1, {"10.77.41.2/24"});
    network.Connect(client, {"10.77.42.1/24"}, host2, {"10.77.42.2/24"});
    const std::string linkToHost1 = DeviceWithAddress(network, client, "10.77.41.1");

    const TStartDirectory startDirectory;
    const TCapturedMessages captured;
    const std::vector<std::string>& messages = captured.texts;

    {
        // Entered before the clock and the form are made, so every probe goes out from the client
        // namespace.
        TEnteredNetwork inside(client);
        ASSERT_TRUE(inside.Entered());
        TSkippingClock clock;
        TForm1 form({"10.77.41.2", "10.77.42.2", "10.77.41.2"});
        form.show();
        const auto logLines = [&] { return form.Form2().Memo1->Lines(); };

        form.PingTimer1->Fire();
        ASSERT_TRUE(IsReplyTime(form.Memo1->Line(0))) << form.Memo1->Line(0);
        ASSERT_TRUE(IsReplyTime(form.Memo2->Line(0))) << form.Memo2->Line(0);
        EXPECT_TRUE(form.State().inetUp);

        // Without its link the kernel refuses every send to host 1 at once.
        network.Run(client, "ip link set " + linkToHost1 + " down");
        // Six down ticks, the last five each after a 6 s skip. That is 30 s skipped since the
        // first down tick, plus the real time of the sends.
        for (int tick = 0; tick < 6; ++tick) {
            if (tick > 0) clock.Skip(6000);
            form.PingTimer1->Fire();
        }
        EXPECT_FALSE(form.State().inetUp);
        EXPECT_EQ(form.Memo1->Line(form.Memo1->Count() - 1), "ERR");
        EXPECT_TRUE(IsReplyTime(form.Memo2->Line(form.Memo2->Count() - 1)));
        // 30 s of skips plus a little real time makes the shown count start with 3.
        EXPECT_EQ(form.edtTo->Text().rfind("No Internet for 3", 0), 0u) << form.edtTo->Text();
        const std::string downSince = form.State().fromText;

        network.Run(client, "ip link set " + linkToHost1 + " up");
        clock.Skip(6000);
        form.PingTimer1->Fire();
        ASSERT_TRUE(form.State().inetUp) << form.Memo1->Line(form.Memo1->Count() - 1);
        // 36 s of skips plus the 1 added by the length rule gives at least 37. The upper bound
        // leaves room for real time spent in the probes.
        const double length = form.State().outageSeconds;
        EXPECT_GE(length, 37);
        EXPECT_LT(length, 45);
        const std::vector<std::string> outage = {
            downSince + " - Internet was interrupted",
            form.State().toText + " - Internet came back",
            "Internet was out " + rtl::NumberText(length) + " second(s)",
            "",
        };
        EXPECT_EQ(logLines(), outage);

        EXPECT_TRUE(form.close());
        ASSERT_EQ(messages.size(), 1u);
        const std::string file = form.Form2().logBaseName() + ".log";
        EXPECT_EQ(messages[0], "Log was saved to file \"" + file + "\".");
        std::ifstream saved(file, std::ios::binary);
        std::stringstream bytes;
        bytes << saved.rdbuf();
        std::string expected;
        // The saved file ends every line with CRLF, the empty last line included.
        for (const auto& line : outage) expected += line + "\r\n";
        EXPECT_NE(bytes.str().find(expected), std::string::npos) << bytes.str();
    }
}

}  // namespace
}  // namespace monitor
