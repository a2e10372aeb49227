/*
 * Checks the Internet checksum that the socket stack computes and writes into ICMP messages. The
 * cases are a worked echo request, empty and odd lengths, carries on every addition, rewriting a
 * message that already holds a checksum, and an offset past the end. For ICMPv6 it checks on the
 * test kernel that the sum also covers a pseudo-header. The source address in that pseudo-header
 * comes from a routing probe socket. A routing failure must raise the socket error and leave no
 * socket open.
 */
#include "fake_network_test.h"
#include "netstack/exceptions.h"
#include "netstack/socket_stack.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstdint>

using netstack::TBytes;
using netstack::TIPVersion;
using netstack::TSocketStack;

namespace {

// The receiver's check of RFC 1071: a message that carries its checksum
// sums to 0xFFFF when read as big-endian words.
std::uint16_t BigEndianSum(const TBytes& bytes) {
    // Adds the message as 16-bit words, high byte first. An odd last byte is padded with a zero
    // low byte. The 32-bit sum is then folded until it fits in 16 bits.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t low = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        sum += (static_cast<std::uint32_t>(bytes[i]) << 8) | low;
    }
    while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(sum);
}

// Echo request of the worked example: text "abc", sequence 3489, identifier
// 4660, tick count 2^32 + 2; checksum field still zero.
const TBytes WorkedExample{0x08, 0x00, 0x00, 0x00, 0x34, 0x12, 0xA1, 0x0D, 0x02, 0x00,
                           0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63};

TEST(CheckSumTest, WorkedExampleGives5B7D) {
    TBytes message = WorkedExample;
    // CalcCheckSum returns 0x7D5B, and the field is then written as the bytes 0x5B, 0x7D, that is
    // the returned value stored low byte first. With those bytes in place, the receiver's sum
    // comes to 0xFFFF.
    EXPECT_EQ(TSocketStack::Instance().CalcCheckSum(message), 0x7D5B);
    TSocketStack::Instance().WriteChecksum(-1, message, 2, "192.0.2.1", 0, TIPVersion::IPv4);
    EXPECT_EQ(message[2], 0x5B);
    EXPECT_EQ(message[3], 0x7D);
    EXPECT_EQ(BigEndianSum(message), 0xFFFF);
}

TEST(CheckSumTest, OddLengthsCountALastZeroByteAndCarriesFold) {
    // An empty message sums to 0, whose complement is 0xFFFF. A lone byte 0x01 is padded to a word
    // worth 1, whose complement is 0xFFFE.
    EXPECT_EQ(TSocketStack::Instance().CalcCheckSum({}), 0xFFFF);
    EXPECT_EQ(TSocketStack::Instance().CalcCheckSum({0x01}), 0xFFFE);
    // Words of 0xFFFF make every addition carry.
    for (std::size_t length = 4; length <= 11; ++length) {
        // Lengths 4 to 11 cover both even and odd sizes, so both whole words and a padded last
        // byte are checked.
        TBytes message(length, 0xFF);
        TSocketStack::Instance().WriteChecksum(-1, message, 2, "192.0.2.1", 0, TIPVersion::IPv4);
        EXPECT_EQ(BigEndianSum(message), 0xFFFF) << "length " << message.size();
    }
}

TEST(CheckSumTest, RewritingGivesTheSameBytes) {
    TBytes message = WorkedExample;
    TSocketStack::Instance().WriteChecksum(-1, message, 2, "192.0.2.1", 0, TIPVersion::IPv4);
    // The field being written is itself inside the summed bytes. Getting the same bytes on a
    // second write shows that the old value in the field does not feed into the new one.
    const TBytes once = message;
    TSocketStack::Instance().WriteChecksum(-1, message, 2, "192.0.2.1", 0, TIPVersion::IPv4);
    EXPECT_EQ(message, once);
}

TEST(CheckSumTest, OffsetBeyondTheMessageIsRefused) {
    // Offset 1 in a 2-byte message leaves room for only one byte of the 2-byte field, so the write
    // is refused with out_of_range.
    TBytes message{0x08, 0x00};
    EXPECT_THROW(TSocketStack::Instance().WriteChecksum(-1, message, 1, "192.0.2.1", 0, TIPVersion::IPv4),
                 std::out_of_range);
}

class Icmpv6CheckSumTest : public TFakeNetworkTest {};

TEST_F(Icmpv6CheckSumTest, CoversPseudoHeaderWithTheRoutedSourceAddress) {
    // The test kernel is told which local address routing will report, and that address becomes
    // the pseudo-header's source.
    Kernel.SetLocalAddress("10.0.0.1", "2001:db8::1");
    TBytes message{0x80, 0x00, 0x00, 0x00, 0x34, 0x12, 0xA1, 0x0D, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'x'};
    TSocketStack::Instance().WriteChecksum(7, message, 2, "2001:db8::2", 0, TIPVersion::IPv6);

    // Builds the pseudo-header: a 16-byte source, a 16-byte destination, a 32-bit length ending at
    // byte 35, three zero bytes, and next header 58 at byte 39. The message is shorter than 256
    // bytes, so only byte 35 of the length is set.
    TBytes covered(40, 0);
    inet_pton(AF_INET6, "2001:db8::1", covered.data());
    inet_pton(AF_INET6, "2001:db8::2", covered.data() + 16);
    covered[35] = static_cast<std::uint8_t>(message.size());
    covered[39] = 58;
    covered.insert(covered.end(), message.begin(), message.end());
    EXPECT_EQ(BigEndianSum(covered), 0xFFFF);

    // The route was asked through a UDP socket that is closed again.
    ASSERT_EQ(Kernel.Sockets().size(), 1u);
    EXPECT_EQ(Kernel.Sockets()[0].Domain, AF_INET6);
    EXPECT_EQ(Kernel.Sockets()[0].Type, SOCK_DGRAM);
    EXPECT_EQ(Kernel.OpenSocketCount(), 0u);
    EXPECT_TRUE(Kernel.Sends().empty());
}

TEST_F(Icmpv6CheckSumTest, NoRouteRaisesTheRouteErrorAndClosesTheProbe) {
    // Connecting the route probe fails with ENETUNREACH. WriteChecksum must pass that code on in
    // its error and still close the probe socket.
    Kernel.FailConnect(ENETUNREACH);
    TBytes message(16, 0);
    try {
        TSocketStack::Instance().WriteChecksum(7, message, 2, "2001:db8::2", 0, TIPVersion::IPv6);
        FAIL() << "no exception";
    } catch (const netstack::ESocketError& error) {
        EXPECT_EQ(error.LastError(), ENETUNREACH);
    }
    EXPECT_EQ(Kernel.OpenSocketCount(), 0u);
}

}  // namespace
