/*
 * Runs the tarvolin-echo binary in network namespaces and checks the JSON lines it prints: replies
 * from loopback and an answering host, timeouts from a silent host, unreachable reports from a
 * router, failed name resolution, missing raw socket permission and usage errors. The fixture
 * builds the network once per suite and skips each test when namespaces are unavailable; a setup
 * failure is recorded and then fails each test. Echo times each run and Parse splits standard
 * output into parsed lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "json_line.h"
#include "netns.h"

using echotest::Field;
using echotest::TJsonFields;
using testsupport::TTestNetwork;

namespace {

// Path of the binary under test, supplied at build time by the macro.
const std::string EchoBinary = TARVOLIN_ECHO_BINARY;

struct TEchoRun {
    int ExitStatus;
    std::vector<TJsonFields> Lines;
    std::string Err;
    std::chrono::milliseconds Took;
};

// Each stdout line becomes one parsed field set; stderr and the exit status are kept for checks
// and failure messages.
TEchoRun Parse(const testsupport::TCommandResult& result, std::chrono::milliseconds took) {
    TEchoRun run{result.ExitStatus, {}, result.Err, took};
    std::istringstream stream(result.Out);
    for (std::string line; std::getline(stream, line);) run.Lines.push_back(echotest::ParseJsonLine(line));
    return run;
}

using TExpected = std::vector<std::pair<std::string, std::string>>;

void ExpectFields(const TJsonFields& line, const TExpected& expected) {
    // The key is streamed into the failure message so a mismatch names its field.
    for (const auto& [key, value] : expected) EXPECT_EQ(Field(line, key), value) << key;
}

// tarvolin-echo run inside a client namespace of a small network that the
// suite builds once:
//
//   client 10.77.1.1 / fd77:1::1 --- 10.77.1.2 / fd77:1::2  answering host ("answering.test")
//          10.77.2.1 / fd77:2::1 --- 10.77.2.2 / fd77:2::2  silent host    ("silent.test")
//          10.77.3.1 / fd77:3::1 --- 10.77.3.2 / fd77:3::2  router, forwarding, no route onward;
//                                                           the client sends 10.78/16 and fd78::/32 there
//
// Names resolve from the client's own hosts file; other names go to a
// resolver on its loopback that does not exist.
class EchoNamespaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without namespaces nothing is built and Network stays null; SetUp then skips every test
        // before it is used.
        if (!testsupport::NetnsUnavailableReason().empty()) return;
        try {
            Network = std::make_unique<TTestNetwork>();
            Client = Network->AddNamespace();
            const std::string answering = Network->AddNamespace();
            const std::string silent = Network->AddNamespace();
            const std::string router = Network->AddNamespace();
            Network->Connect(Client, {"10.77.1.1/24", "fd77:1::1/64"}, answering, {"10.77.1.2/24", "fd77:1::2/64"});
            Network->Connect(Client, {"10.77.2.1/24", "fd77:2::1/64"}, silent, {"10.77.2.2/24", "fd77:2::2/64"});
            Network->Connect(Client, {"10.77.3.1/24", "fd77:3::1/64"}, router, {"10.77.3.2/24", "fd77:3::2/64"});
            // The timeout test relies on this host not answering.
            Network->Silence(silent);
            Network->EnableForwarding(router);
            // These routes give the unreachable tests a next hop that can only report failure.
            Network->Exec(Client, "ip route add 10.78.0.0/16 via 10.77.3.2");
            Network->Exec(Client, "ip -6 route add fd78::/32 via fd77:3::2");
            Network->SetHosts(Client, "10.77.1.2 answering.test\nfd77:1::2 answering.test\n10.77.2.2 silent.test\n");
        } catch (const std::exception& error) {
            // Recorded rather than thrown, since SetUpTestSuite cannot fail tests; SetUp turns the
            // text into a failed assertion in each test.
            SetUpError = error.what();
        }
    }

    static void TearDownTestSuite() { Network.reset(); }

    void SetUp() override {
        const std::string reason = testsupport::NetnsUnavailableReason();
        if (!reason.empty()) GTEST_SKIP() << reason;
        // An empty error means the suite network was built completely.
        ASSERT_EQ(SetUpError, "");
    }

    static TEchoRun Echo(const std::string& arguments) {
        // Wall time of the whole run, process start included, used by the interval check.
        const auto start = std::chrono::steady_clock::now();
        const auto result = Network->Run(Client, EchoBinary + " " + arguments);
        return Parse(result,
                     std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
    }

    static inline std::unique_ptr<TTestNetwork> Network;
    static inline std::string Client;
    static inline std::string SetUpError;
};

TEST_F(EchoNamespaceTest, LoopbackIPv4) {
    // Without --seq the reply carries the default sequence number 3489, and wSeqNo is one past it.
    const TEchoRun run = Echo("-t 1000 127.0.0.1");
    ASSERT_EQ(run.Lines.size(), 1u) << run.Err;
    const TJsonFields& reply = run.Lines[0];
    EXPECT_EQ(run.ExitStatus, 0);
    ExpectFields(reply, {{"ReplyStatusType", "rsEcho"},
                         {"FromIpAddress", "127.0.0.1"},
                         {"ToIpAddress", "127.0.0.1"},
                         {"SequenceId", "3489"},
                         {"BytesReceived", "32"},
                         {"wSeqNo", "3490"}});
}

TEST_F(EchoNamespaceTest, LoopbackIPv6) {
    // LOCALHOST in capitals still resolves, here to ::1 with -6; --seq 500 gives SequenceId 500
    // and wSeqNo 501.
    const TEchoRun run = Echo("-6 -t 1000 --seq 500 LOCALHOST");
    ASSERT_EQ(run.Lines.size(), 1u) << run.Err;
    const TJsonFields& reply = run.Lines[0];
    EXPECT_EQ(run.ExitStatus, 0);
    ExpectFields(reply, {{"ReplyStatusType", "rsEcho"},
                         {"FromIpAddress", "::1"},
                         {"ToIpAddress", "::1"},
                         {"SequenceId", "500"},
                         {"BytesReceived", "32"},
                         {"wSeqNo", "501"}});
}

TEST_F(EchoNamespaceTest, AnsweringHostByNameIPv4) {
    const TEchoRun run = Echo("-c 3 -i 200 -t 1000 answering.test");
    ASSERT_EQ(run.Lines.size(), 3u) << run.Err;
    EXPECT_EQ(run.ExitStatus, 0);
    // The key order of the printed object is checked, not only the set of keys.
    EXPECT_THAT(echotest::Keys(run.Lines[0]),
                ::testing::ElementsAre("BytesReceived", "FromIpAddress", "ToIpAddress", "MsgType", "MsgCode",
                                       "SequenceId", "MsRoundTripTime", "TimeToLive", "ReplyStatusType", "PacketNumber",
                                       "HostName", "Msg", "RedirectTo", "ReplyData", "wSeqNo"));
    for (int i = 0; i < 3; ++i) {
        const TJsonFields& reply = run.Lines[static_cast<std::size_t>(i)];
        // Probe i carries SequenceId 3489 + i, so 3489, 3490 and 3491; MsgType 0 is the ICMP echo
        // reply.
        ExpectFields(reply, {{"ReplyStatusType", "rsEcho"},
                             {"MsgType", "0"},
                             {"Msg", "Echo"},
                             {"FromIpAddress", "10.77.1.2"},
                             {"ToIpAddress", "10.77.1.1"},
                             {"TimeToLive", "64"},
                             {"BytesReceived", "32"},
                             {"SequenceId", std::to_string(3489 + i)}});
        // 8 bytes of tick count, then the first 32 bytes of the probe text.
        EXPECT_THAT(Field(reply, "ReplyData"), ::testing::EndsWith(" -t answering.test" + std::string(14, ' ')));
    }
    // Three pings 200 ms apart from start to start.
    EXPECT_GE(run.Took, std::chrono::milliseconds(400));
}

TEST_F(EchoNamespaceTest, AnsweringHostByNameIPv6) {
    // With -s 10 the reply carries 10 bytes instead of the 32 seen elsewhere; type 129 is the
    // ICMPv6 echo reply.
    const TEchoRun run = Echo("-6 -t 1000 -s 10 answering.test");
    ASSERT_EQ(run.Lines.size(), 1u) << run.Err;
    const TJsonFields& reply = run.Lines[0];
    EXPECT_EQ(run.ExitStatus, 0);
    ExpectFields(reply, {{"ReplyStatusType", "rsEcho"},
                         {"MsgType", "129"},
                         {"FromIpAddress", "fd77:1::2"},
                         {"ToIpAddress", "fd77:1::1"},
                         {"TimeToLive", "64"},
                         {"BytesReceived", "10"}});
}

TEST_F(EchoNamespaceTest, SilentHostTimesOut) {
    struct TCase {
        std::string Arguments;
        std::string NoAddress;
    };
    // Both address families: the first case resolves silent.test through the hosts file, the
    // second uses a literal address; NoAddress is the empty address each family reports on
    // timeout.
    for (const TCase& c : {TCase{"-t 400 silent.test", "0.0.0.0"}, TCase{"-6 -t 400 fd77:2::2", "::0"}}) {
        SCOPED_TRACE(c.Arguments);
        const TEchoRun run = Echo(c.Arguments);
        ASSERT_EQ(run.Lines.size(), 1u) << run.Err;
        const TJsonFields& reply = run.Lines[0];
        // A timeout exits with status 1, as the other failures do.
        EXPECT_EQ(run.ExitStatus, 1);
        ExpectFields(reply, {{"ReplyStatusType", "rsTimeOut"},
                             {"Msg", "Timeout"},
                             {"FromIpAddress", c.NoAddress},
                             {"ToIpAddress", c.NoAddress},
                             {"MsgType", "0"},
                             {"TimeToLive", "0"},
                             {"BytesReceived", "0"},
                             {"SequenceId", "3489"},
                             {"wSeqNo", "3490"}});
        // MsRoundTripTime reports the wait: -t 400 gives at least 400 ms, and the 2000 ms bound
        // limits overshoot.
        const int waited = std::stoi(Field(reply, "MsRoundTripTime"));
        EXPECT_GE(waited, 400);
        EXPECT_LT(waited, 2000);
    }
}

TEST_F(EchoNamespaceTest, RouterWithoutRouteReportsUnreachableIPv6) {
    // fd78::5 is routed to the router, so the report comes from fd77:3::2; ICMPv6 type 1 code 0 is
    // destination unreachable, no route.
    const TEchoRun run = Echo("-6 -t 1500 fd78::5");
    ASSERT_EQ(run.Lines.size(), 1u) << run.Err;
    const TJsonFields& reply = run.Lines[0];
    EXPECT_EQ(run.ExitStatus, 1);
    ExpectFields(reply, {{"ReplyStatusType", "rsErrorUnreachable"},
                         {"MsgType", "1"},
                         {"MsgCode", "0"},
                         {"Msg", "no route to destination"},
                         {"FromIpAddress", "fd77:3::2"},
                         {"ToIpAddress", "fd77:3::1"},
                         {"SequenceId", "3489"}});
    // The report must arrive before the 1500 ms timeout rather than as one.
    EXPECT_LT(std::stoi(Field(reply, "MsRoundTripTime")), 1500);
}

// The router's report quotes the whole request, 28 bytes more than the IPv4
// receive buffer holds; its head carries the quoted sequence number and send
// tick, so it is decoded as the report it is.
TEST_F(EchoNamespaceTest, RouterWithoutRouteReportsUnreachableIPv4) {
    const TEchoRun run = Echo("-t 1500 10.78.0.5");
    ASSERT_EQ(run.Lines.size(), 1u) << run.Err;
    const TJsonFields& reply = run.Lines[0];
    EXPECT_EQ(run.ExitStatus, 1);
    ExpectFields(reply, {{"ReplyStatusType", "rsErrorUnreachable"},
                         {"MsgType", "3"},
                         {"MsgCode", "0"},
                         {"Msg", "net unreachable;"},
                         {"FromIpAddress", "10.77.3.2"},
                         {"ToIpAddress", "10.77.3.1"},
                         {"SequenceId", "3489"},
                         {"wSeqNo", "3490"}});
    EXPECT_LT(std::stoi(Field(reply, "MsRoundTripTime")), 1500);
}

TEST_F(EchoNamespaceTest, UnresolvableNameRaisesAndKeepsTheSequence) {
    // Two attempts, each printed as an exception line naming the host; both lines expect the same
    // wSeqNo.
    const TEchoRun run = Echo("-c 2 -i 0 -t 300 --seq 7 tv-nowhere.invalid");
    ASSERT_EQ(run.Lines.size(), 2u) << run.Err;
    EXPECT_EQ(run.ExitStatus, 1);
    for (const TJsonFields& failure : run.Lines) {
        EXPECT_EQ(Field(failure, "exception"), "EResolveError");
        EXPECT_THAT(Field(failure, "message"), ::testing::HasSubstr("tv-nowhere.invalid"));
        EXPECT_EQ(Field(failure, "wSeqNo"), "3489");
    }
}

TEST_F(EchoNamespaceTest, WithoutRawSocketPermission) {
    // Runs the binary under another uid and gid with no groups and no inheritable capabilities, so
    // the raw socket cannot be opened.
    const auto result = Network->Run(Client, "setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all " +
                                                 EchoBinary + " -t 300 127.0.0.1");
    // Timing is not checked here, so a zero duration is passed.
    const TEchoRun denied = Parse(result, {});
    ASSERT_EQ(denied.Lines.size(), 1u) << denied.Err;
    EXPECT_EQ(denied.ExitStatus, 1);
    EXPECT_EQ(Field(denied.Lines[0], "exception"), "ESocketError");
    EXPECT_THAT(Field(denied.Lines[0], "message"), ::testing::StartsWith("Socket Error # 1\r\n"));
    // stderr must name the missing capability and the setcap command for this binary.
    EXPECT_THAT(denied.Err, ::testing::HasSubstr("CAP_NET_RAW"));
    EXPECT_THAT(denied.Err, ::testing::HasSubstr("setcap cap_net_raw+ep " + EchoBinary));
}

// A plain TEST: help and usage need no network, so these checks run even where namespaces are
// unavailable.
TEST(EchoCommandTest, HelpAndUsageErrors) {
    const auto help = testsupport::RunCommand(EchoBinary + " --help");
    EXPECT_EQ(help.ExitStatus, 0);
    EXPECT_THAT(help.Out, ::testing::StartsWith("usage: tarvolin-echo [-6] [-c COUNT]"));
    // -c 0 is rejected with exit status 2, nothing on stdout and the usage on stderr.
    const auto wrong = testsupport::RunCommand(EchoBinary + " -c 0 host");
    EXPECT_EQ(wrong.ExitStatus, 2);
    EXPECT_EQ(wrong.Out, "");
    EXPECT_THAT(wrong.Err, ::testing::HasSubstr("usage: tarvolin-echo"));
}

}  // namespace
