/*
 * Checks TSocketStack::ResolveHost. "localhost", in any case, maps to the loopback address of the
 * requested family without a look-up. A literal of that family comes back exactly as written.
 * Anything else goes to the fake resolver and fails with EResolveError, whose text names the host
 * and the gai_strerror reason. The last test blocks the look-up and checks that the wait hook
 * keeps running on the calling thread until the resolver answers.
 */
#include "fake_network_test.h"
#include "netstack/exceptions.h"
#include "netstack/socket_stack.h"
#include "netstack/wait_hook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using netstack::TIPVersion;

namespace {

struct TResolveCase {
    const char* Name;
    std::string Host;
    TIPVersion Version;
    std::string Expected;  // empty: the look-up fails
    // When true, the kernel must log exactly one look-up; when false, none.
    bool LooksUp;
};

// Shown by name in test listings, not as the raw bytes of the record.
void PrintTo(const TResolveCase& testCase, std::ostream* out) { *out << testCase.Name; }

class ResolveHostTest : public TFakeNetworkTest, public ::testing::WithParamInterface<TResolveCase> {};

// probe.test has one address of each family, and only4.test has only an IPv4 one.
TEST_P(ResolveHostTest, GivesTheAddressTextOfTheFamily) {
    Kernel.AddHost("probe.test", "10.77.1.2");
    Kernel.AddHost("probe.test", "fd00:77::2");
    Kernel.AddHost("only4.test", "10.77.1.3");
    const TResolveCase& c = GetParam();
    auto& stack = netstack::TSocketStack::Instance();
    if (c.Expected.empty()) {
        EXPECT_THROW(stack.ResolveHost(c.Host, c.Version), netstack::EResolveError);
    } else {
        EXPECT_EQ(stack.ResolveHost(c.Host, c.Version), c.Expected);
    }
    EXPECT_EQ(Kernel.LookUps().size(), c.LooksUp ? 1u : 0u);
}

// The IPv6 literal keeps its capitals and leading zeros, so it is not normalised. The empty host
// is not a literal, so it reaches the resolver and fails there.
INSTANTIATE_TEST_SUITE_P(
    Hosts, ResolveHostTest,
    ::testing::Values(TResolveCase{"LocalhostV4", "localhost", TIPVersion::IPv4, "127.0.0.1", false},
                      TResolveCase{"LocalhostMixedCaseV6", "LocalHost", TIPVersion::IPv6, "::1", false},
                      TResolveCase{"LiteralV4", "10.77.1.9", TIPVersion::IPv4, "10.77.1.9", false},
                      TResolveCase{"LiteralV6Unchanged", "FD00:0077::0009", TIPVersion::IPv6, "FD00:0077::0009", false},
                      // A literal of the other family is a name to this one.
                      TResolveCase{"V6LiteralAsV4", "fd00::9", TIPVersion::IPv4, "", true},
                      TResolveCase{"NameV4", "probe.test", TIPVersion::IPv4, "10.77.1.2", true},
                      TResolveCase{"NameV6", "probe.test", TIPVersion::IPv6, "fd00:77::2", true},
                      TResolveCase{"NameWithoutV6Address", "only4.test", TIPVersion::IPv6, "", true},
                      TResolveCase{"UnknownName", "nowhere.test", TIPVersion::IPv4, "", true},
                      TResolveCase{"Empty", "", TIPVersion::IPv4, "", true}),
    [](const ::testing::TestParamInfo<TResolveCase>& testCase) { return testCase.param.Name; });

class ResolveFailureTest : public TFakeNetworkTest {};

// The message must hold both the host name and the resolver's text for EAI_NONAME.
TEST_F(ResolveFailureTest, NamesTheHostAndTheReason) {
    try {
        netstack::TSocketStack::Instance().ResolveHost("nowhere.test", TIPVersion::IPv4);
        FAIL() << "no exception";
    } catch (const netstack::ENetException& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("nowhere.test"), std::string::npos) << text;
        EXPECT_NE(text.find(gai_strerror(EAI_NONAME)), std::string::npos) << text;
    }
}

}  // namespace

// A look-up that takes as long as the resolver's retries must not stop the
// windows from being served: the hook keeps running on the calling thread
// until the answer, or the failure, comes back.
TEST(SlowLookUpTest, ServesTheWaitHookUntilTheResolverAnswers) {
    // The look-up is held in BeforeLookUp until the hook has run three times, or until 5 real
    // seconds have passed. If ResolveHost did not call the hook while waiting, hookCalls would
    // still be 0 when the look-up is released.
    testsupport::TManualClock clock;
    testsupport::TFakeKernel kernel{clock};
    kernel.AddHost("probe.test", "10.77.1.2");
    // It is atomic because the BeforeLookUp callback reads it while the hook increments it.
    std::atomic<int> hookCalls{0};
    kernel.BeforeLookUp([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (hookCalls < 3 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const auto caller = std::this_thread::get_id();
    bool hookOnCaller = true;
    netstack::SetWaitHook([&] {
        hookOnCaller = hookOnCaller && std::this_thread::get_id() == caller;
        ++hookCalls;
    });

    EXPECT_EQ(netstack::TSocketStack::Instance().ResolveHost("probe.test", TIPVersion::IPv4), "10.77.1.2");
    EXPECT_GE(hookCalls, 3);
    EXPECT_TRUE(hookOnCaller);

    // The count is reset so the failing look-up must drive the hook on its own.
    hookCalls = 0;
    EXPECT_THROW(netstack::TSocketStack::Instance().ResolveHost("nowhere.test", TIPVersion::IPv4),
                 netstack::EResolveError);
    EXPECT_GE(hookCalls, 3);
    // Clears the hook so later tests do not call into these dead locals.
    netstack::SetWaitHook({});
}
