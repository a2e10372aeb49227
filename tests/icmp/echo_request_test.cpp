/*
 * Checks the echo client's defaults and the echo requests it sends, using the fixture's fake
 * kernel and manual clock. The tests cover the exact bytes of a request, how text and packet size
 * shape its data, how sequence numbers advance and wrap, that checksums verify for IPv4 and IPv6,
 * and that host names resolve before any send. They read the client's request buffer, the sends
 * the kernel recorded and the reply status the client keeps after each ping.
 */
#include "client_fixture.h"

#include "netstack/exceptions.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <string>

namespace icmp::testing {
namespace {

using netstack::TIPVersion;

TEST(IcmpClientDefaults, AfterConstruction) {
    const TIcmpClient client;
    EXPECT_EQ(client.Protocol(), 1);
    EXPECT_EQ(client.ProtocolIPv6(), 58);
    EXPECT_EQ(client.SeqNo(), 3489);
    EXPECT_EQ(client.ReceiveTimeout(), 5000);
    EXPECT_EQ(client.PacketSize(), 32);
    EXPECT_EQ(client.Port(), 0);
    EXPECT_EQ(client.IPVersion(), TIPVersion::IPv4);
    EXPECT_EQ(client.Host(), "");
    EXPECT_EQ(client.ReplyData(), "");
    EXPECT_FALSE(client.OnReply());
    EXPECT_EQ(client.ReplyStatus().PacketNumber(), 0);
}

// Sizes below 0 store 0 and sizes above 1024 store 1024; both bounds themselves are kept.
TEST(IcmpClientDefaults, PacketSizeIsClampedToItsRange) {
    TIcmpClient client;
    for (const auto& [given, stored] : {std::pair{-5, 0}, {2000, 1024}, {1024, 1024}, {0, 0}, {1, 1}}) {
        client.SetPacketSize(given);
        EXPECT_EQ(client.PacketSize(), stored) << given;
    }
}

TEST(IcmpClientDefaults, StatusTypeNames) {
    EXPECT_EQ(ReplyStatusTypeName(TReplyStatusTypes::rsEcho), "rsEcho");
    EXPECT_EQ(ReplyStatusTypeName(TReplyStatusTypes::rsTimeOut), "rsTimeOut");
    EXPECT_EQ(ReplyStatusTypeName(TReplyStatusTypes::rsSKIP), "rsSKIP");
    EXPECT_EQ(static_cast<int>(TReplyStatusTypes::rsSKIP), 19);
}

using EchoRequest = ClientTest;

// Traced: identifier 0x1234 goes out as 34 12, sequence 3489 = 0x0DA1 as A1 0D, the tick count
// 2^32 + 2 as eight bytes low first (02 00 00 00 01 00 00 00), then the text. The receive length
// 39 is the 36 of an empty request plus 3 data bytes.
TEST_F(EchoRequest, WorkedExampleByteForByte) {
    kernel.SetPid(4660 + 3 * 65536);  // only the low 16 bits count
    clock.SetTicks((std::uint64_t{1} << 32) + 2);
    client.SetReceiveTimeout(0);
    client.Ping("abc");

    ASSERT_EQ(kernel.Sends().size(), 1u);
    const testsupport::TFakeSend& sent = kernel.Sends()[0];
    EXPECT_EQ(sent.Bytes, (TBytes{0x08, 0x00, 0x5B, 0x7D, 0x34, 0x12, 0xA1, 0x0D, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00,
                                  0x00, 0x00, 0x61, 0x62, 0x63}));
    EXPECT_EQ(sent.DestIP, Target);
    EXPECT_EQ(sent.DestPort, 0);
    EXPECT_EQ(sent.Family, AF_INET);
    EXPECT_EQ(client.ReceiveLength(), 39u);
}

// The data is the text cut to the packet size. A character outside Latin-1 becomes '?', and é
// becomes its single byte 0xE9. The receive length is 36 plus the data for IPv4 and 96 plus the
// data for IPv6, e.g. 36 + 32 = 68 for the cut 300-character text.
TEST_F(EchoRequest, LayoutForTextAndPacketSize) {
    const std::string long300 = "0123456789" + std::string(290, 'x');
    const struct {
        TIPVersion version;
        std::string text;
        std::int32_t packetSize;
        TBytes data;
        std::size_t receiveLength;
    } cases[] = {
        {TIPVersion::IPv4, "abc", 32, {'a', 'b', 'c'}, 39},
        {TIPVersion::IPv4, "", 32, {}, 36},
        {TIPVersion::IPv4, "abc", 0, {}, 36},
        {TIPVersion::IPv6, "abc", 0, {}, 96},
        {TIPVersion::IPv4, long300, 32, TBytes(long300.begin(), long300.begin() + 32), 68},
        {TIPVersion::IPv6, "a\u20ACb\u00E9", 32, {'a', '?', 'b', 0xE9}, 100},
    };
    kernel.SetPid(74565);
    for (const auto& c : cases) {
        client.SetIPVersion(c.version);
        client.SetPacketSize(c.packetSize);
        client.BuildEchoRequest(c.text);
        const TBytes& request = client.Request();
        // Every request has 16 bytes ahead of the data: the 8-byte header and the 8-byte tick
        // count.
        ASSERT_EQ(request.size(), 16 + c.data.size()) << c.text;
        EXPECT_EQ(request[0], c.version == TIPVersion::IPv6 ? 128 : 8);
        EXPECT_EQ(request[1], 0);
        EXPECT_EQ(request[4], 0x45);  // identifier 74565 & 0xFFFF = 0x2345, low byte first
        EXPECT_EQ(request[5], 0x23);
        EXPECT_EQ(TBytes(request.begin() + 16, request.end()), c.data) << c.text;
        EXPECT_EQ(client.ReceiveLength(), c.receiveLength) << c.text;
    }
}

TEST_F(EchoRequest, SequenceNumbersCountOnAndWrap) {
    client.SetReceiveTimeout(0);
    const struct {
        std::uint16_t given;
        std::uint16_t carried;
    } pings[] = {{0, 3489}, {0, 3490}, {100, 100}, {0, 101}, {65535, 65535}, {0, 0}};
    for (const auto& ping : pings) {
        client.Ping("x", ping.given);
        const TBytes& sent = LastSent();
        EXPECT_EQ(sent[6] | sent[7] << 8, ping.carried);
        EXPECT_EQ(Status().SequenceId(), ping.carried);
        EXPECT_EQ(client.SeqNo(), static_cast<std::uint16_t>(ping.carried + 1));
    }
    EXPECT_EQ(replies, 6);
    // Each ping opened its own socket and closed it.
    EXPECT_EQ(kernel.Sockets().size(), 6u);
    EXPECT_EQ(kernel.OpenSocketCount(), 0u);
}

TEST_F(EchoRequest, ChecksumsAreValidOnTheWire) {
    client.SetReceiveTimeout(0);
    // The message is 19 bytes long, so the checksum has to cover an odd trailing byte.
    client.Ping("odd");
    EXPECT_EQ(OnesComplementSum(LastSent()), 0xFFFF);

    UseIPv6();
    client.Ping("an even text");
    const TBytes& message = LastSent();
    // RFC 4443 pseudo-header: source the kernel routes from, destination,
    // upper-layer length, three zero bytes and next header 58.
    TBytes covered(40, 0);
    inet_pton(AF_INET6, Local6, covered.data());
    inet_pton(AF_INET6, Target6, covered.data() + 16);
    // Bytes 32-35 hold the 32-bit upper-layer length; only its low two bytes are set, since the
    // message is far shorter than 65536 bytes.
    covered[34] = static_cast<std::uint8_t>(message.size() >> 8);
    covered[35] = static_cast<std::uint8_t>(message.size());
    covered[39] = 58;
    covered.insert(covered.end(), message.begin(), message.end());
    EXPECT_EQ(OnesComplementSum(covered), 0xFFFF);
    EXPECT_EQ(kernel.Sends().back().Family, AF_INET6);
}

TEST_F(EchoRequest, HostNamesAreResolvedBeforeAnythingIsSent) {
    client.SetReceiveTimeout(0);
    kernel.AddHost("probe.test", "192.0.2.77");
    client.SetHost("probe.test");
    client.Ping("x");
    EXPECT_EQ(kernel.Sends().back().DestIP, "192.0.2.77");

    client.SetHost("nowhere.test");
    // Resolution fails before any send or sequence number is used, so no second send is recorded,
    // the counter stays at 3490 and no reply event fires.
    EXPECT_THROW(client.Ping("x"), netstack::EResolveError);
    EXPECT_EQ(kernel.Sends().size(), 1u);
    EXPECT_EQ(client.SeqNo(), 3490);  // the failed ping did not count
    EXPECT_EQ(replies, 1);
}

}  // namespace
}  // namespace icmp::testing
