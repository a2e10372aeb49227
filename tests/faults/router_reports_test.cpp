// Error reports and redirects from a router instead of echo replies.
//
//   client 10.77.91.1 / fd77:91::1 --- 10.77.91.2 / fd77:91::2  router: forwards, no route onward
//                                                                (10.78/16 and fd78::/32 sent there;
//                                                                fd78:0:6::/48 prohibited)
//          10.77.92.1              --- 10.77.92.2               answering host
//          10.77.93.1              --- 10.77.93.2               host whose answer is a redirect
//                                                                to 10.77.93.3
//          10.77.95.1 on a bridged segment with the router (10.77.95.2) and a
//          gateway (10.77.95.3) that holds 10.79.0.5; the client sends 10.79/16
//          to the router, which forwards it to the gateway on the same segment

#include "echo_responder.h"
#include "icmp/icmp_client.h"
#include "kernel_counter.h"
#include "log/log_window.h"
#include "netns.h"
#include "netstack/types.h"
#include "window_on_network.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace faults {
namespace {

using icmp::TReplyStatusTypes;
using netstack::TIPVersion;
using testsupport::TTestNetwork;

std::string Describe(const std::exception_ptr& raised) {
    try {
        if (raised) std::rethrow_exception(raised);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

class RouterReportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testsupport::NetnsUnavailableReason().empty()) return;
        try {
            Network = std::make_unique<TTestNetwork>();
            Client = Network->AddNamespace();
            Router = Network->AddNamespace();
            const std::string& router = Router;
            const std::string answering = Network->AddNamespace();
            RedirectingHost = Network->AddNamespace();
            Network->Connect(Client, {"10.77.91.1/24", "fd77:91::1/64"}, router, {"10.77.91.2/24", "fd77:91::2/64"});
            Network->Connect(Client, {"10.77.92.1/24"}, answering, {"10.77.92.2/24"});
            Network->Connect(Client, {"10.77.93.1/24"}, RedirectingHost, {"10.77.93.2/24"});
            Network->EnableForwarding(router);
            Network->Exec(router, "ip -6 route add prohibit fd78:0:6::/48");
            Network->Exec(Client, "ip route add 10.78.0.0/16 via 10.77.91.2");
            Network->Exec(Client, "ip -6 route add fd78::/32 via fd77:91::2");
            Network->Exec(Client, "sysctl -qw net.ipv4.conf.all.accept_redirects=1");
            Network->Silence(RedirectingHost);
            JoinOnOneSegment(router);
        } catch (const std::exception& error) {
            SetUpError = error.what();
        }
    }
    static void TearDownTestSuite() { Network.reset(); }

    // client 10.77.95.1, router 10.77.95.2 and gateway 10.77.95.3 on one
    // bridged segment; the router forwards 10.79/16 back out to the gateway,
    // which holds 10.79.0.5 and answers for it.
    static void JoinOnOneSegment(const std::string& router) {
        const std::string segment = Network->AddNamespace();
        const std::string gateway = Network->AddNamespace();
        Network->Exec(segment, "ip link add br0 type bridge");
        Network->Exec(segment, "ip link set br0 up");
        Network->Connect(Client, {"10.77.95.1/24"}, segment, {});
        Network->Connect(router, {"10.77.95.2/24"}, segment, {});
        Network->Connect(gateway, {"10.77.95.3/24"}, segment, {});
        std::istringstream links(Network->Run(segment, "ip -o link show type veth").Out);
        for (std::string line; std::getline(links, line);) {
            const std::size_t nameBegins = line.find(": ") + 2;
            Network->Exec(segment, "ip link set " + line.substr(nameBegins, line.find('@') - nameBegins) + " master br0");
        }
        Network->Exec(gateway, "ip addr add 10.79.0.5/32 dev lo");
        Network->Exec(router, "ip route add 10.79.0.0/16 via 10.77.95.3");
        Network->Exec(Client, "ip route add 10.79.0.0/16 via 10.77.95.2");
    }

    void SetUp() override {
        if (const std::string reason = testsupport::NetnsUnavailableReason(); !reason.empty()) GTEST_SKIP() << reason;
        ASSERT_EQ(SetUpError, "");
    }

    // A fresh client inside the client namespace, handed to `body`.
    static void WithClient(const std::string& host, TIPVersion version,
                           const std::function<void(icmp::TIcmpClient&)>& body) {
        TTestNetwork::RunInside(Client, [&] {
            icmp::TIcmpClient client;
            client.SetIPVersion(version);
            client.SetHost(host);
            client.SetReceiveTimeout(2000);
            body(client);
        });
    }

    // One ping; what it raised, if anything.
    static std::exception_ptr Ping(icmp::TIcmpClient& client) {
        try {
            client.Ping(" -t " + client.Host() + std::string(255, ' '), 0);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    static inline std::unique_ptr<TTestNetwork> Network;
    static inline std::string Client;
    static inline std::string Router;
    static inline std::string RedirectingHost;
    static inline std::string SetUpError;
};

TEST_F(RouterReportsTest, IPv6UnreachableReportsAreDecoded) {
    struct TCase {
        const char* Host;
        std::uint8_t Code;
        const char* Msg;
    };
    for (const TCase& c : {TCase{"fd78::5", 0, "no route to destination"},
                           TCase{"fd78:0:6::5", 1, "Communication Administratively Prohibited"}}) {
        SCOPED_TRACE(c.Host);
        WithClient(c.Host, TIPVersion::IPv6, [&](icmp::TIcmpClient& client) {
            const std::exception_ptr raised = Ping(client);
            ASSERT_FALSE(raised) << Describe(raised);
            const icmp::TReplyStatus& status = client.ReplyStatus();
            EXPECT_EQ(status.ReplyStatusType(), TReplyStatusTypes::rsErrorUnreachable);
            EXPECT_EQ(status.MsgType(), 1);
            EXPECT_EQ(status.MsgCode(), c.Code);
            EXPECT_EQ(status.Msg(), c.Msg);
            EXPECT_EQ(status.FromIpAddress(), "fd77:91::2");
            EXPECT_EQ(status.SequenceId(), 3489);
            EXPECT_EQ(client.SeqNo(), 3490);
            EXPECT_LT(status.MsRoundTripTime(), 2000u);
        });
    }
}

// Linux quotes the whole request in an IPv4 report, 28 bytes more than the
// receive buffer holds; the head that fits carries the quoted sequence number
// and send tick, so the report is decoded.
TEST_F(RouterReportsTest, IPv4UnreachableReportIsDecodedFromItsHead) {
    WithClient("10.78.0.5", TIPVersion::IPv4, [](icmp::TIcmpClient& client) {
        const std::exception_ptr raised = Ping(client);
        ASSERT_FALSE(raised) << Describe(raised);
        const icmp::TReplyStatus& status = client.ReplyStatus();
        EXPECT_EQ(status.ReplyStatusType(), TReplyStatusTypes::rsErrorUnreachable);
        EXPECT_EQ(status.MsgCode(), 0);
        EXPECT_EQ(status.Msg(), "net unreachable;");
        EXPECT_EQ(status.FromIpAddress(), "10.77.91.2");
        EXPECT_EQ(status.SequenceId(), 3489);
        EXPECT_EQ(client.SeqNo(), 3490);
        EXPECT_LT(status.MsRoundTripTime(), 2000u);
    });
}

// The main window counts the unreachable target as failed, and probe 2 still
// gets its answer.
TEST_F(RouterReportsTest, MainWindowCountsTheUnreachableTargetAsFailed) {
    TWindowOnNetwork window(Client, {"10.78.0.5", "10.77.92.2", "10.78.0.5"});
    monitor::TForm1& form = window.Form();
    window.Tick(0);
    EXPECT_EQ(TWindowOnNetwork::LastLine(*form.Memo1), "ERR");
    EXPECT_TRUE(TWindowOnNetwork::IsReplyTime(TWindowOnNetwork::LastLine(*form.Memo2)))
        << TWindowOnNetwork::LastLine(*form.Memo2);
    EXPECT_EQ(window.State().failCount1, 1);
    EXPECT_EQ(window.State().failCount2, 0);
    EXPECT_FALSE(window.State().inetUp);
    EXPECT_EQ(form.Form2().Memo1->Count(), 1);
}

// A redirect that quotes only the request's IPv4 header and first 8 bytes
// (RFC 792) fits the receive buffer and is decoded; its round-trip time is
// counted from the request's own send, whose tick count it does not quote.
TEST_F(RouterReportsTest, RedirectQuotingTheHeaderOnlyIsDecoded) {
    const testsupport::TEchoResponder redirecting(RedirectingHost, {std::chrono::milliseconds(50), "10.77.93.3"});
    WithClient("10.77.93.2", TIPVersion::IPv4, [](icmp::TIcmpClient& client) {
        const std::exception_ptr raised = Ping(client);
        ASSERT_FALSE(raised) << Describe(raised);
        const icmp::TReplyStatus& status = client.ReplyStatus();
        EXPECT_EQ(status.ReplyStatusType(), TReplyStatusTypes::rsRedirect);
        EXPECT_EQ(status.RedirectTo(), "10.77.93.3");
        EXPECT_EQ(status.Msg(), "Redirect datagrams for the Host.");
        EXPECT_EQ(status.MsgCode(), 1);
        EXPECT_EQ(status.FromIpAddress(), "10.77.93.2");
        EXPECT_EQ(status.SequenceId(), 3489);
        // 20 + 8 + 20 + 8 bytes received, less the report's own headers.
        EXPECT_EQ(status.BytesReceived(), 28);
        EXPECT_GE(status.MsRoundTripTime(), 50u);
        EXPECT_LT(status.MsRoundTripTime(), 1000u);
    });
}

// The router forwards the request back out of the segment it came in on, so
// the kernel sends a host redirect to the gateway, quoting the whole request;
// it comes before the gateway's answer and is decoded from its head.
TEST_F(RouterReportsTest, KernelRedirectIsDecodedFromItsHead) {
    const long redirectsBefore = KernelCounter(*Network, Router, "IcmpOutRedirects");
    WithClient("10.79.0.5", TIPVersion::IPv4, [](icmp::TIcmpClient& client) {
        const std::exception_ptr raised = Ping(client);
        ASSERT_FALSE(raised) << Describe(raised);
        const icmp::TReplyStatus& status = client.ReplyStatus();
        EXPECT_EQ(status.ReplyStatusType(), TReplyStatusTypes::rsRedirect);
        EXPECT_EQ(status.MsgCode(), 1);
        EXPECT_EQ(status.RedirectTo(), "10.77.95.3");
        EXPECT_EQ(status.FromIpAddress(), "10.77.95.2");
        EXPECT_EQ(status.SequenceId(), 3489);
        EXPECT_EQ(client.SeqNo(), 3490);
    });
    EXPECT_GT(KernelCounter(*Network, Router, "IcmpOutRedirects"), redirectsBefore);
}

}  // namespace
}  // namespace faults
