// A link cut and restored, and a host that stops answering, as the main
// window sees them: the outage begun, shown, ended and logged to the second.

#include "log/log_window.h"
#include "netns.h"
#include "toolkit/edit.h"
#include "window_on_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <sstream>

namespace faults {
namespace {

using testsupport::TTestNetwork;

enum class TCut {
    // The client's own end goes down: its route goes with it, and every send
    // to host 1 is refused at once.
    OwnLinkDown,
    // The far end goes down: the client still sends, the requests vanish and
    // the probe waits out its time-out.
    FarEndDown,
    // Host 2 ignores echo requests while host 1 goes on answering.
    HostTwoSilent,
};

struct TCutCase {
    const char* Name;
    TCut Cut;
    // Waited after the fifth tick judged down, before the link comes back.
    std::int64_t ExtraMs;
    const char* DownSince;
    const char* RunningLength;
    const char* BackAt;
    const char* LengthLine;
    double DayTotal;
};

// The window starts at 12:00:00 and ticks a second after each tick ends; a
// probe that times out takes 9 s.
const TCutCase CutCases[] = {
    {"OwnLinkDown", TCut::OwnLinkDown, 60000, "15/12/2026 12:00:01", "No Internet for 5 sec(s)",
     "15/12/2026 12:01:06", "Internet was out 1 minute(s) 6 second(s)", 66},
    {"FarEndDown", TCut::FarEndDown, 0, "15/12/2026 12:00:10", "No Internet for 41 sec(s)", "15/12/2026 12:00:51",
     "Internet was out 42 second(s)", 42},
    {"HostTwoSilent", TCut::HostTwoSilent, 0, "15/12/2026 12:00:10", "No Internet for 41 sec(s)",
     "15/12/2026 12:00:51", "Internet was out 42 second(s)", 42},
};

void PrintTo(const TCutCase& cut, std::ostream* out) { *out << cut.Name; }

std::string DeviceIn(TTestNetwork& network, const std::string& ns, const std::string& address) {
    std::istringstream lines(network.Run(ns, "ip -o -4 addr show").Out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" " + address + "/") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string index, device;
        fields >> index >> device;
        return device;
    }
    throw std::runtime_error("no device with " + address + " in " + ns);
}

void SetLink(TTestNetwork& network, const std::string& ns, const std::string& device, bool up) {
    network.Exec(ns, "ip link set " + device + (up ? " up" : " down"));
}

// The first request over a link that has just come back can still be lost
// while the kernel brings the link into use; the window's first tick after
// the repair should see the repaired link, not that start-up.
void WaitUntilAnswering(TTestNetwork& network, const std::string& ns, const std::string& address) {
    for (int attempt = 0; attempt < 5; ++attempt)
        if (network.Run(ns, "ping -c 1 -W 1 " + address).ExitStatus == 0) return;
    throw std::runtime_error(address + " does not answer from " + ns);
}

class LinkCutTest : public ::testing::TestWithParam<TCutCase> {};

TEST_P(LinkCutTest, OutageIsShownAfterFiveFailuresAndLoggedToTheSecond) {
    if (const std::string reason = testsupport::NetnsUnavailableReason(); !reason.empty()) GTEST_SKIP() << reason;
    const TCutCase& c = GetParam();

    TTestNetwork network;
    const std::string client = network.AddNamespace();
    const std::string host1 = network.AddNamespace();
    const std::string host2 = network.AddNamespace();
    network.Connect(client, {"10.77.51.1/24"}, host1, {"10.77.51.2/24"});
    network.Connect(client, {"10.77.52.1/24"}, host2, {"10.77.52.2/24"});
    const auto cut = [&](bool restore) {
        switch (c.Cut) {
            case TCut::OwnLinkDown:
                SetLink(network, client, DeviceIn(network, client, "10.77.51.1"), restore);
                break;
            case TCut::FarEndDown: {
                const std::string farEnd = DeviceIn(network, host1, "10.77.51.2");
                SetLink(network, host1, farEnd, restore);
                break;
            }
            case TCut::HostTwoSilent:
                network.Exec(host2, std::string("sysctl -qw net.ipv4.icmp_echo_ignore_all=") + (restore ? "0" : "1"));
                break;
        }
    };

    TWindowOnNetwork window(client, {"10.77.51.2", "10.77.52.2", "10.77.51.2"});
    monitor::TForm1& form = window.Form();
    const monitor::TMonitorState& state = window.State();
    toolkit::TMemo& cutList = c.Cut == TCut::HostTwoSilent ? *form.Memo2 : *form.Memo1;
    toolkit::TMemo& otherList = c.Cut == TCut::HostTwoSilent ? *form.Memo1 : *form.Memo2;
    const std::int32_t& cutFailures = c.Cut == TCut::HostTwoSilent ? state.failCount2 : state.failCount1;

    window.Tick(0);
    ASSERT_TRUE(TWindowOnNetwork::IsReplyTime(TWindowOnNetwork::LastLine(*form.Memo1)));
    ASSERT_TRUE(TWindowOnNetwork::IsReplyTime(TWindowOnNetwork::LastLine(*form.Memo2)));
    ASSERT_TRUE(state.inetUp);

    cut(false);
    for (int down = 1; down <= 5; ++down) {
        SCOPED_TRACE("tick judged down #" + std::to_string(down));
        window.Tick();
        EXPECT_FALSE(state.inetUp);
        EXPECT_EQ(TWindowOnNetwork::LastLine(cutList), "ERR");
        EXPECT_TRUE(TWindowOnNetwork::IsReplyTime(TWindowOnNetwork::LastLine(otherList)));
        EXPECT_EQ(cutFailures, down);
        EXPECT_EQ(form.edtFrom->Text(), c.DownSince);
        EXPECT_EQ(form.edtTo->Text(), down < 5 ? "" : c.RunningLength);
    }
    EXPECT_EQ(form.Form2().Memo1->Lines(), std::vector<std::string>{std::string(c.DownSince) +
                                                                     " - Internet was interrupted"});

    cut(true);
    WaitUntilAnswering(network, client, "10.77.51.2");
    WaitUntilAnswering(network, client, "10.77.52.2");
    window.Tick(1000 + c.ExtraMs);
    ASSERT_TRUE(state.inetUp) << TWindowOnNetwork::LastLine(cutList);
    EXPECT_EQ(form.edtTo->Text(), c.BackAt);
    const std::vector<std::string> logged = {
        std::string(c.DownSince) + " - Internet was interrupted",
        std::string(c.BackAt) + " - Internet came back",
        c.LengthLine,
        "",
    };
    EXPECT_EQ(form.Form2().Memo1->Lines(), logged);
    EXPECT_EQ(state.dayTotalSeconds, c.DayTotal);
    EXPECT_EQ(state.failCount1, 0);
    EXPECT_EQ(state.failCount2, 0);
}

INSTANTIATE_TEST_SUITE_P(Cuts, LinkCutTest, ::testing::ValuesIn(CutCases),
                         [](const ::testing::TestParamInfo<TCutCase>& cut) { return std::string(cut.param.Name); });

}  // namespace
}  // namespace faults
