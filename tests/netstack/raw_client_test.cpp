/*
 * Checks icmp::TRawClient against the fake kernel and manual clock that TFakeNetworkTest provides.
 * Construction opens nothing; the socket is opened lazily by Binding() or Send, and each new
 * socket gets its TTL or IPv6 options right away. ReceiveBuffer turns its timeout into one
 * recorded poll and fills PacketInfo from the datagram it reads. Every Send overload ends in the
 * host, port and bytes overload. The tests read back the kernel's logs of sockets, options, polls
 * and sends, so their order matters as much as their content.
 */
#include "fake_network_test.h"
#include "icmp/raw_client.h"
#include "netstack/exceptions.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>

using netstack::TBytes;
using netstack::TIPVersion;
using ::testing::ElementsAre;

namespace {

// Each test gets a fresh client and a fresh fake kernel, so the logs start empty.
class RawClientTest : public TFakeNetworkTest {
protected:
    icmp::TRawClient Client;

    using TOption = std::tuple<int, int, int>;  // level, name, value

    // Filters the kernel's setsockopt log down to one descriptor and keeps the order of the calls,
    // so ElementsAre checks both which options were set and in what sequence.
    std::vector<TOption> OptionsOf(int fd) const {
        std::vector<TOption> options;
        for (const auto& option : Kernel.SockOpts())
            if (option.Fd == fd) options.emplace_back(option.Level, option.Name, option.Value);
        return options;
    }
};

// Protocol defaults to 255 and ProtocolIPv6 to 0, and constructing the client alone creates no
// socket.
TEST_F(RawClientTest, ConstructionDefaults) {
    EXPECT_EQ(Client.Host(), "");
    EXPECT_EQ(Client.Port(), 0);
    EXPECT_EQ(Client.Protocol(), 255);
    EXPECT_EQ(Client.ProtocolIPv6(), 0);
    EXPECT_EQ(Client.ReceiveTimeout(), 0);
    EXPECT_EQ(Client.IPVersion(), TIPVersion::IPv4);
    EXPECT_TRUE(Kernel.Sockets().empty());
}

// SetProtocol decides the third argument of socket() for IPv4.
TEST_F(RawClientTest, BindingOpensRawSocketWithTTL128) {
    Client.SetProtocol(IPPROTO_ICMP);
    const int fd = Client.Binding().Handle();
    ASSERT_EQ(Kernel.Sockets().size(), 1u);
    EXPECT_EQ(Kernel.Sockets()[0].Domain, AF_INET);
    EXPECT_EQ(Kernel.Sockets()[0].Type, SOCK_RAW);
    EXPECT_EQ(Kernel.Sockets()[0].Protocol, IPPROTO_ICMP);
    // TTL 128 is the only option an IPv4 socket gets.
    EXPECT_THAT(OptionsOf(fd), ElementsAre(TOption{IPPROTO_IP, IP_TTL, 128}));
    // An open socket is returned as it is.
    EXPECT_EQ(Client.Binding().Handle(), fd);
    // A second Binding() call reuses the socket, so the kernel still holds one.
    EXPECT_EQ(Kernel.Sockets().size(), 1u);
}

// An IPv6 socket uses ProtocolIPv6 and AF_INET6.
TEST_F(RawClientTest, IPv6BindingAsksForPacketInfoAndHopLimitThenSetsHops) {
    Client.SetProtocolIPv6(IPPROTO_ICMPV6);
    Client.SetIPVersion(TIPVersion::IPv6);
    const int fd = Client.Binding().Handle();
    EXPECT_EQ(Kernel.Sockets()[0].Domain, AF_INET6);
    EXPECT_EQ(Kernel.Sockets()[0].Protocol, IPPROTO_ICMPV6);
    // It asks for packet info and hop limit first and sets the hop count afterwards, in exactly
    // this order.
    EXPECT_THAT(OptionsOf(fd),
                ElementsAre(TOption{IPPROTO_IPV6, IPV6_RECVPKTINFO, 1}, TOption{IPPROTO_IPV6, IPV6_RECVHOPLIMIT, 1},
                            TOption{IPPROTO_IPV6, IPV6_UNICAST_HOPS, 128}));
}

// After CloseSocket, the next Send opens a second socket and sets TTL 128 on it again; the second
// send goes out on that new descriptor.
TEST_F(RawClientTest, EveryNewSocketGetsTTL128Again) {
    Client.SetHost("10.77.0.2");
    Client.Send(TBytes{8, 0});
    Client.Binding().CloseSocket();
    Client.Send(TBytes{8, 0});
    ASSERT_EQ(Kernel.Sockets().size(), 2u);
    EXPECT_THAT(OptionsOf(Kernel.Sockets()[1].Fd), ElementsAre(TOption{IPPROTO_IP, IP_TTL, 128}));
    EXPECT_EQ(Kernel.Sends()[1].Fd, Kernel.Sockets()[1].Fd);
}

// Setting the version the open socket already has is allowed, but a different one throws with this
// text and leaves IPv4 in place. After closing, the switch takes effect and the next socket is
// AF_INET6.
TEST_F(RawClientTest, IPVersionChangeRules) {
    Client.Binding();
    EXPECT_NO_THROW(Client.SetIPVersion(TIPVersion::IPv4));
    try {
        Client.SetIPVersion(TIPVersion::IPv6);
        FAIL() << "no exception";
    } catch (const netstack::ECannotSetIPVersionWhenConnected& error) {
        EXPECT_STREQ(error.what(), "Cannot change IPVersion when connected");
    }
    EXPECT_EQ(Client.IPVersion(), TIPVersion::IPv4);
    Client.Binding().CloseSocket();
    Client.SetIPVersion(TIPVersion::IPv6);
    Client.Binding();
    EXPECT_EQ(Kernel.Sockets().back().Domain, AF_INET6);
}

// An empty buffer returns 0 before any socket is opened or any poll is made, so the clock does not
// move.
TEST_F(RawClientTest, ReceiveBufferWithEmptyBufferOpensNothing) {
    TBytes empty;
    EXPECT_EQ(Client.ReceiveBuffer(empty, 1000), 0);
    EXPECT_TRUE(Kernel.Sockets().empty());
    EXPECT_TRUE(Kernel.PollTimeouts().empty());
    EXPECT_EQ(Elapsed(), 0u);
}

// Trace: with no timeout argument the wait is ReceiveTimeout, so the poll is 700 and 700 ms pass.
// With -1 and ReceiveTimeout 0 the poll is 0. With ReceiveTimeout -1 the poll has no limit and
// returns the 20 bytes that arrive at 5000. An explicit 0 polls 0. The log ends up as 700, 0, -1,
// 0.
TEST_F(RawClientTest, NegativeTimeOutWaitsReceiveTimeout) {
    TBytes buffer(36, 0);
    Client.SetReceiveTimeout(700);
    EXPECT_EQ(Client.ReceiveBuffer(buffer), 0);
    EXPECT_EQ(Elapsed(), 700u);
    Client.SetReceiveTimeout(0);
    EXPECT_EQ(Client.ReceiveBuffer(buffer, -1), 0);
    Client.SetReceiveTimeout(-1);
    Arrive(5000, TBytes(20, 0));
    EXPECT_EQ(Client.ReceiveBuffer(buffer, -1), 20);
    EXPECT_EQ(Client.ReceiveBuffer(buffer, 0), 0);
    EXPECT_THAT(Kernel.PollTimeouts(), ElementsAre(700, 0, -1, 0));
}

// A 60-byte datagram goes into a 100-byte buffer. The call returns 60, the buffer keeps its
// length, and bytes from index 60 on keep their 0xEE fill.
TEST_F(RawClientTest, DatagramKeepsTheBufferLengthAndFillsThePacketInfo) {
    TBytes buffer(100, 0xEE);
    Arrive(10, TBytes(60, 0x45), "10.77.0.2");
    EXPECT_EQ(Client.ReceiveBuffer(buffer, 50), 60);
    EXPECT_EQ(buffer.size(), 100u);
    EXPECT_EQ(buffer[59], 0x45);
    EXPECT_EQ(buffer[60], 0xEE);
    EXPECT_EQ(Client.PacketInfo().SourceIP(), "10.77.0.2");
    EXPECT_EQ(Client.PacketInfo().SourceIPVersion(), TIPVersion::IPv4);
    EXPECT_EQ(Client.PacketInfo().DestIPVersion(), TIPVersion::IPv4);
    // An IPv4 read yields no destination address, yet DestIPVersion still reads IPv4.
    EXPECT_EQ(Client.PacketInfo().DestIP(), "");

    // Nothing in time: 0, and the packet information stays.
    EXPECT_EQ(Client.ReceiveBuffer(buffer, 50), 0);
    EXPECT_EQ(Client.PacketInfo().SourceIP(), "10.77.0.2");
}

// The datagram is queued directly so that it carries a destination address, an interface and a hop
// limit; the hop limit comes back as TTL.
TEST_F(RawClientTest, IPv6DatagramFillsDestinationAndHopLimit) {
    Client.SetIPVersion(TIPVersion::IPv6);
    testsupport::TFakeDatagram datagram;
    datagram.Bytes = {129, 0, 0, 0};
    datagram.SourceIP = "fd00:77::2";
    datagram.ArrivesAt = Start + 5;
    datagram.DestIP = "fd00:77::1";
    datagram.DestIF = 3;
    datagram.HopLimit = 64;
    Kernel.QueueDatagram(datagram);
    TBytes buffer(96, 0);
    EXPECT_EQ(Client.ReceiveBuffer(buffer, 100), 4);
    EXPECT_EQ(Client.PacketInfo().SourceIP(), "fd00:77::2");
    EXPECT_EQ(Client.PacketInfo().DestIP(), "fd00:77::1");
    EXPECT_EQ(Client.PacketInfo().DestIF(), 3u);
    EXPECT_EQ(Client.PacketInfo().TTL(), 64);
}

// The first read stores the source .2. The 37-byte datagram does not fit the 36-byte buffer and
// raises EMSGSIZE. The stored source stays .2 and the socket stays open.
TEST_F(RawClientTest, OverlongDatagramRaisesAndKeepsThePacketInfo) {
    TBytes buffer(36, 0);
    Arrive(0, TBytes(20, 0), "10.77.0.2");
    Client.ReceiveBuffer(buffer, 0);
    Arrive(0, TBytes(37, 0), "10.77.0.3");
    try {
        Client.ReceiveBuffer(buffer, 0);
        FAIL() << "no exception";
    } catch (const netstack::ESocketError& error) {
        EXPECT_EQ(error.LastError(), EMSGSIZE);
    }
    EXPECT_EQ(Client.PacketInfo().SourceIP(), "10.77.0.2");
    EXPECT_TRUE(Client.Binding().HandleAllocated());
}

// Records what reaches the byte overload with host and port.
class TRecordingClient : public icmp::TRawClient {
public:
    using icmp::TRawClient::Send;
    // Records the call instead of sending, so no socket is ever opened here.
    void Send(const std::string& AHost, std::uint16_t APort, const TBytes& ABuffer) override {
        Calls.push_back({AHost, APort, ABuffer});
    }
    // The defaulted equality lets ElementsAre compare whole calls.
    struct TCall {
        std::string Host;
        std::uint16_t Port;
        TBytes Bytes;
        bool operator==(const TCall&) const = default;
    };
    std::vector<TCall> Calls;
};

// Overloads without a host use Host and Port. A string goes through the default encoding, where
// the character outside ASCII becomes one '?'. An empty string gives no bytes. The Latin-1
// encoding passed in turns the two-byte character into the single byte 0xE9.
TEST_F(RawClientTest, EveryOverloadReachesTheHostPortBytesOverload) {
    TRecordingClient client;
    client.SetHost("target");
    client.SetPort(7);
    client.Send(std::string("h\xE2\x82\xAC"));
    client.Send(TBytes{1, 2});
    client.Send("other", 9, std::string(""));
    netstack::TLatin1Encoding latin1;
    client.Send("other", 9, std::string("\xC3\xA9"), &latin1);
    using TCall = TRecordingClient::TCall;
    EXPECT_THAT(client.Calls, ElementsAre(TCall{"target", 7, {'h', '?'}}, TCall{"target", 7, {1, 2}},
                                          TCall{"other", 9, {}}, TCall{"other", 9, {0xE9}}));
    EXPECT_TRUE(Kernel.Sockets().empty());
}

TEST_F(RawClientTest, SendResolvesBeforeOpeningTheSocket) {
    Kernel.AddHost("probe.test", "10.77.0.5");
    Client.Send("probe.test", 0, std::string("abc"));
    ASSERT_EQ(Kernel.Sends().size(), 1u);
    EXPECT_EQ(Kernel.Sends()[0].DestIP, "10.77.0.5");
    EXPECT_EQ(Kernel.Sends()[0].Bytes, (TBytes{'a', 'b', 'c'}));

    Client.Binding().CloseSocket();
    // An unknown name throws EResolveError, and the socket count stays at 1, so no new socket was
    // opened for the failed send.
    EXPECT_THROW(Client.Send("nowhere.test", 0, TBytes{1}), netstack::EResolveError);
    EXPECT_EQ(Kernel.Sockets().size(), 1u);
}

// When socket() is refused with EACCES, Send raises ESocketError and nothing is left open. When
// only setsockopt fails, Binding raises, and the kernel then counts one open socket.
TEST_F(RawClientTest, FailuresLeaveTheSocketAsItWas) {
    Kernel.RefuseSockets(EACCES);
    Client.SetHost("10.77.0.2");
    EXPECT_THROW(Client.Send(TBytes{1}), netstack::ESocketError);
    EXPECT_EQ(Kernel.OpenSocketCount(), 0u);
    Kernel.RefuseSockets(0);
    Kernel.FailSetSockOpt(EINVAL);
    EXPECT_THROW(Client.Binding(), netstack::ESocketError);
    EXPECT_EQ(Kernel.OpenSocketCount(), 1u);
}

}  // namespace
