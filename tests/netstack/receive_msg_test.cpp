/*
 * Checks TSocketStack::ReceiveMsg on an IPv6 ICMPv6 raw socket that SetUp opens. Each read resets
 * a TPacketInfo and then fills it from the sender address and from the control data: destination
 * address, interface and hop limit. The payload is copied into a fixed 96-byte buffer. Failed
 * reads must leave the record untouched.
 */
#include "fake_network_test.h"
#include "netstack/exceptions.h"
#include "netstack/socket_handle.h"
#include "netstack/socket_stack.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cerrno>

using netstack::TBytes;
using netstack::TIPVersion;
using netstack::TPacketInfo;

namespace {

class ReceiveMsgTest : public TFakeNetworkTest {
protected:
    netstack::TSocketHandle Handle;
    TPacketInfo Pkt;
    // With 96 bytes, a 96-byte datagram fits exactly and a 97-byte one raises EMSGSIZE.
    TBytes Buffer = TBytes(96, 0);

    void SetUp() override {
        Handle.SetIPVersion(TIPVersion::IPv6);
        Handle.AllocateSocket(SOCK_RAW, IPPROTO_ICMPV6);
    }

    // Queues the datagram at the current fake time, so it is ready for the next read. An empty
    // address together with hop limit -1 is how the tests express a datagram without control data.
    void ArriveV6(TBytes bytes, std::string destIP, std::uint32_t destIF, int hopLimit) {
        testsupport::TFakeDatagram datagram;
        datagram.Bytes = std::move(bytes);
        datagram.SourceIP = "fd00:77::2";
        datagram.ArrivesAt = Clock.TickCount64();
        datagram.DestIP = std::move(destIP);
        datagram.DestIF = destIF;
        datagram.HopLimit = hopLimit;
        Kernel.QueueDatagram(std::move(datagram));
    }

    int Receive() { return netstack::TSocketStack::Instance().ReceiveMsg(Handle.Handle(), Buffer, Pkt); }
};

TEST_F(ReceiveMsgTest, FillsPacketInfoFromSenderAndControlData) {
    // These fields are set first so the test can show that the read clears them.
    Pkt.SetSourceIF(9);
    Pkt.SetDestPort(9);
    ArriveV6({129, 0, 0, 0, 1, 2, 3, 4}, "fd00:77::1", 5, 63);
    EXPECT_EQ(Receive(), 8);
    EXPECT_EQ(Buffer.size(), 96u);
    EXPECT_EQ(Buffer[0], 129);
    EXPECT_EQ(Pkt.SourceIP(), "fd00:77::2");
    EXPECT_EQ(Pkt.SourcePort(), 0);
    EXPECT_EQ(Pkt.SourceIPVersion(), TIPVersion::IPv6);
    EXPECT_EQ(Pkt.DestIP(), "fd00:77::1");
    EXPECT_EQ(Pkt.DestIF(), 5u);
    EXPECT_EQ(Pkt.DestIPVersion(), TIPVersion::IPv6);
    EXPECT_EQ(Pkt.TTL(), 63);
    // The record is reset before it is filled.
    EXPECT_EQ(Pkt.SourceIF(), 0u);
    EXPECT_EQ(Pkt.DestPort(), 0);
}

// Stale DestIP and TTL values are cleared. With no control data, DestIPVersion falls back to IPv4
// and TTL to 0.
TEST_F(ReceiveMsgTest, WithoutControlDataTheDestinationStaysEmpty) {
    Pkt.SetDestIP("fd00::old");
    Pkt.SetTTL(9);
    ArriveV6({129, 0}, "", 0, -1);
    EXPECT_EQ(Receive(), 2);
    EXPECT_EQ(Pkt.DestIP(), "");
    EXPECT_EQ(Pkt.DestIPVersion(), TIPVersion::IPv4);
    EXPECT_EQ(Pkt.TTL(), 0);
}

// Neither the overlong datagram nor a recvmsg failing with EIO changes the record kept from the
// earlier good read.
TEST_F(ReceiveMsgTest, FailedReadsLeaveThePacketInfoAlone) {
    ArriveV6({129, 0}, "fd00:77::1", 5, 63);
    Receive();
    const TPacketInfo before = Pkt;

    ArriveV6(TBytes(97, 0), "fd00:77::9", 6, 1);
    try {
        Receive();
        FAIL() << "no exception";
    } catch (const netstack::ESocketError& error) {
        EXPECT_EQ(error.LastError(), EMSGSIZE);
    }
    Kernel.FailRecvMsg(EIO);
    EXPECT_THROW(Receive(), netstack::ESocketError);
    EXPECT_EQ(Pkt.DestIP(), before.DestIP());
    EXPECT_EQ(Pkt.TTL(), before.TTL());
    EXPECT_EQ(Pkt.DestIF(), before.DestIF());
}

// Equal sizes are not treated as truncation.
TEST_F(ReceiveMsgTest, ExactFitIsNoTruncation) {
    ArriveV6(TBytes(96, 7), "fd00:77::1", 5, 63);
    EXPECT_EQ(Receive(), 96);
}

}  // namespace
