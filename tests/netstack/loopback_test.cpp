/*
 * Runs raw ICMP sockets for real inside a network namespace created for each test, and skips the
 * test when such a namespace cannot be made. Each test builds echo requests by hand, checksums
 * them with the socket stack and sends them through TRawClient. ReceiveBuffer then reads what the
 * kernel delivers. The checks cover the request as seen on the loopback, the kernel's reply, the
 * packet info taken from the IPv4 header or from IPv6 control data, the error for a buffer that is
 * too short, and a full wait when nothing arrives.
 */
#include "icmp/raw_client.h"
#include "netns.h"
#include "netstack/exceptions.h"
#include "netstack/socket_stack.h"

#include <net/if.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

using netstack::TBytes;
using netstack::TIPVersion;
using netstack::TSocketStack;

namespace {

// Real raw sockets on the loopback of a namespace made for the test: the
// kernel answers the echo requests that the test builds by hand.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string reason = testsupport::NetnsUnavailableReason();
        // Tests are skipped, not failed, when the helper gives a reason why namespaces are
        // unavailable.
        if (!reason.empty()) GTEST_SKIP() << reason;
        Namespace = Network.AddNamespace();
    }

    // Type, code, checksum 0, identifier, sequence, then the text.
    static TBytes EchoRequest(std::uint8_t type, std::uint16_t sequence, const std::string& text) {
        // The checksum starts at zero and the identifier bytes are fixed; the sequence follows,
        // low byte first.
        TBytes message{type, 0, 0, 0, 0x34, 0x12};
        message.push_back(static_cast<std::uint8_t>(sequence & 0xFF));
        message.push_back(static_cast<std::uint8_t>(sequence >> 8));
        message.insert(message.end(), text.begin(), text.end());
        return message;
    }

    // Reads datagrams until one of the wanted ICMP type comes, at most a few.
    static std::optional<TBytes> ReceiveType(icmp::TRawClient& client, std::size_t typeOffset, std::uint8_t type,
                                             std::size_t capacity, int& count) {
        // A raw socket also receives other ICMP traffic, so up to four datagrams are read looking
        // for the wanted type. A read of 0 means the 1000 ms wait ran out, and the search stops.
        // count keeps the length of the last read for the caller.
        for (int attempt = 0; attempt < 4; ++attempt) {
            TBytes buffer(capacity, 0);
            count = client.ReceiveBuffer(buffer, 1000);
            if (count == 0) return std::nullopt;
            if (buffer[typeOffset] == type) return buffer;
        }
        return std::nullopt;
    }

    testsupport::TTestNetwork Network;
    std::string Namespace;
};

TEST_F(LoopbackTest, IPv4EchoIsAnsweredAndOurRequestCarriesTTL128) {
    // RunInside runs the lambda inside the namespace, so the raw sockets see only that namespace's
    // loopback.
    testsupport::TTestNetwork::RunInside(Namespace, [] {
        icmp::TRawClient client;
        client.SetProtocol(IPPROTO_ICMP);
        client.SetHost("localhost");
        TBytes request = EchoRequest(8, 3489, "abc");
        TSocketStack::Instance().WriteChecksum(-1, request, 2, "127.0.0.1", 0, TIPVersion::IPv4);
        client.Send(request);

        // The raw socket sees every ICMP packet of the host: first our own
        // request as it passes the loopback, then the kernel's reply.
        int count = 0;
        // IPv4 raw reads start with the 20-byte IP header, so the ICMP type sits at offset 20 and
        // the time to live at offset 8.
        const auto own = ReceiveType(client, 20, 8, 64, count);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ((*own)[8], 128) << "time to live of the request";
        const auto reply = ReceiveType(client, 20, 0, 64, count);
        ASSERT_TRUE(reply.has_value());
        // The reply is the 20-byte header plus a message as long as the request. From byte 24,
        // that is header plus type, code and checksum, it echoes the request's identifier,
        // sequence and text.
        EXPECT_EQ(count, 20 + static_cast<int>(request.size()));
        EXPECT_EQ(TBytes(reply->begin() + 24, reply->begin() + count), TBytes(request.begin() + 4, request.end()));
        EXPECT_EQ(client.PacketInfo().SourceIP(), "127.0.0.1");
        EXPECT_EQ(client.PacketInfo().SourceIPVersion(), TIPVersion::IPv4);
    });
}

TEST_F(LoopbackTest, IPv6EchoFillsDestinationAndHopLimitFromControlData) {
    // IPv6 raw reads carry no IP header, so the type is at offset 0, and the hop limit,
    // destination and interface come from control data into PacketInfo.
    testsupport::TTestNetwork::RunInside(Namespace, [] {
        icmp::TRawClient client;
        client.SetProtocolIPv6(IPPROTO_ICMPV6);
        client.SetIPVersion(TIPVersion::IPv6);
        TBytes request = EchoRequest(128, 77, "hello");
        TSocketStack::Instance().WriteChecksum(-1, request, 2, "::1", 0, TIPVersion::IPv6);
        const TBytes withOurChecksum = request;
        client.Send("::1", 0, request);

        int count = 0;
        const auto own = ReceiveType(client, 0, 128, 96, count);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(client.PacketInfo().TTL(), 128) << "hop limit of the request";
        // The kernel fills the ICMPv6 checksum itself; ours must agree with it.
        EXPECT_EQ((*own)[2], withOurChecksum[2]);
        EXPECT_EQ((*own)[3], withOurChecksum[3]);

        // Type 129 is the echo reply. Its length equals the request's, and its bytes from offset 4
        // echo the request's.
        const auto reply = ReceiveType(client, 0, 129, 96, count);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(count, static_cast<int>(request.size()));
        EXPECT_EQ(TBytes(reply->begin() + 4, reply->begin() + count), TBytes(request.begin() + 4, request.end()));
        const netstack::TPacketInfo& info = client.PacketInfo();
        EXPECT_EQ(info.SourceIP(), "::1");
        EXPECT_EQ(info.SourceIPVersion(), TIPVersion::IPv6);
        EXPECT_EQ(info.DestIP(), "::1");
        EXPECT_EQ(info.DestIPVersion(), TIPVersion::IPv6);
        // The destination interface is the index of the loopback device inside the namespace.
        EXPECT_EQ(info.DestIF(), if_nametoindex("lo"));
        EXPECT_EQ(info.TTL(), 64) << "the kernel answers with its default hop limit";
    });
}

TEST_F(LoopbackTest, ReplyLongerThanTheBufferRaisesMessageTooLong) {
    testsupport::TTestNetwork::RunInside(Namespace, [] {
        icmp::TRawClient client;
        client.SetProtocol(IPPROTO_ICMP);
        TBytes request = EchoRequest(8, 1, std::string(40, 'x'));
        TSocketStack::Instance().WriteChecksum(-1, request, 2, "127.0.0.1", 0, TIPVersion::IPv4);
        client.Send("127.0.0.1", 0, request);
        // The buffer is one byte short of the IPv4 header plus the reply. ReceiveBuffer must raise
        // EMSGSIZE and leave the buffer's size unchanged.
        TBytes buffer(20 + request.size() - 1, 0);
        try {
            client.ReceiveBuffer(buffer, 1000);
            FAIL() << "no exception";
        } catch (const netstack::ESocketError& error) {
            EXPECT_EQ(error.LastError(), EMSGSIZE);
        }
        EXPECT_EQ(buffer.size(), 20 + request.size() - 1);
    });
}

TEST_F(LoopbackTest, NothingToReadWaitsTheWholeTimeOut) {
    testsupport::TTestNetwork::RunInside(Namespace, [] {
        icmp::TRawClient client;
        client.SetProtocol(IPPROTO_ICMP);
        TBytes buffer(64, 0);
        const auto start = std::chrono::steady_clock::now();
        // With nothing sent, a 150 ms receive returns 0, and only after the whole 150 ms has
        // passed.
        EXPECT_EQ(client.ReceiveBuffer(buffer, 150), 0);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    });
}

}  // namespace
