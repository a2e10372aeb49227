// A probe target whose name cannot be resolved, while the other answers.
// Names resolve only from the client namespace's own hosts file; its
// resolver points at its own loopback, where none listens.

#include "log/log_window.h"
#include "netns.h"
#include "window_on_network.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

TEST(UnresolvableTargetTest, PingThatRaisesCountsAsAFailedProbe) {
    if (const std::string reason = testsupport::NetnsUnavailableReason(); !reason.empty()) GTEST_SKIP() << reason;

    testsupport::TTestNetwork network;
    const std::string client = network.AddNamespace();
    const std::string host1 = network.AddNamespace();
    network.Connect(client, {"10.77.81.1/24"}, host1, {"10.77.81.2/24"});
    network.SetHosts(client, "10.77.81.2 host1.test\n");

    TWindowOnNetwork window(client, {"host1.test", "nowhere.test", "host1.test"},
                            testsupport::TEnteredNamespace::TEtcFiles::Namespace);
    monitor::TForm1& form = window.Form();
    const monitor::TMonitorState& state = window.State();
    const std::uint16_t firstSequence = form.IcmpClient1().SeqNo();

    window.Tick(0);

    EXPECT_TRUE(TWindowOnNetwork::IsReplyTime(TWindowOnNetwork::LastLine(*form.Memo1)))
        << "host1.test from the namespace's hosts file: " << TWindowOnNetwork::LastLine(*form.Memo1);
    EXPECT_EQ(TWindowOnNetwork::LastLine(*form.Memo2), "ERR");
    EXPECT_EQ(state.failCount1, 0);
    EXPECT_EQ(state.failCount2, 1);
    EXPECT_FALSE(state.allOk);
    EXPECT_FALSE(state.inetUp);
    EXPECT_EQ(form.Form2().Memo1->Lines(),
              std::vector<std::string>{"15/12/2026 12:00:00 - Internet was interrupted"});
    // Only probe 1's ping completed: the one that raised kept its number.
    EXPECT_EQ(form.IcmpClient1().SeqNo(), static_cast<std::uint16_t>(firstSequence + 1));
}

}  // namespace
}  // namespace faults
