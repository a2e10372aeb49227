#include "icmp/icmp_client.h"
#include "netstack/exceptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace icmp {
namespace {

using netstack::TIPVersion;

// One real ping over a raw socket to this machine's own loopback address.
// The first packet that matches may be the request itself, seen on the way
// in (type 8 / 128), or the reply (type 0 / 129): both are echoes.
class LoopbackPing : public ::testing::TestWithParam<TIPVersion> {};

TEST_P(LoopbackPing, AnswersWithAnEcho) {
    const bool ipv6 = GetParam() == TIPVersion::IPv6;
    const std::string self = ipv6 ? "::1" : "127.0.0.1";
    TIcmpClient client;
    client.SetIPVersion(GetParam());
    client.SetHost(ipv6 ? "localhost" : self);
    client.SetReceiveTimeout(2000);
    // Other tests may ping loopback at the same time, and a raw socket sees
    // every echo: a sequence number of this process keeps the answer ours.
    const auto sequence = static_cast<std::uint16_t>(1000 + getpid() % 60000);
    try {
        client.Ping(std::string(64, 'L'), sequence);
    } catch (const netstack::ESocketError& error) {
        if (error.LastError() == EPERM || error.LastError() == EACCES)
            GTEST_SKIP() << "raw sockets need root or CAP_NET_RAW";
        if (ipv6 && (error.LastError() == EAFNOSUPPORT || error.LastError() == EADDRNOTAVAIL ||
                     error.LastError() == ENETUNREACH))
            GTEST_SKIP() << "no IPv6 loopback here";
        throw;
    }
    const TReplyStatus& status = client.ReplyStatus();
    EXPECT_EQ(status.ReplyStatusType(), TReplyStatusTypes::rsEcho) << status.Msg();
    EXPECT_EQ(status.Msg(), "Echo");
    EXPECT_EQ(status.SequenceId(), sequence);
    EXPECT_EQ(status.FromIpAddress(), self);
    EXPECT_EQ(status.BytesReceived(), 32);
    EXPECT_LT(status.MsRoundTripTime(), 2000u);
    EXPECT_EQ(client.SeqNo(), sequence + 1);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LoopbackPing, ::testing::Values(TIPVersion::IPv4, TIPVersion::IPv6),
                         [](const auto& testCase) { return testCase.param == TIPVersion::IPv6 ? "IPv6" : "IPv4"; });

}  // namespace
}  // namespace icmp
