/*
 * Checks TSocketHandle against the fake kernel. It covers socket allocation for the handle's IP
 * family, version changes only while closed, the TTL option for each family and closing in the
 * destructor. Readable does one poll for the whole wait without a wait hook, and 20 ms slices with
 * the hook between them when one is set. RecvFrom and SendTo map kernel errors to ESocketError or
 * narrower exceptions.
 */
#include "fake_network_test.h"
#include "netstack/exceptions.h"
#include "netstack/socket_handle.h"
#include "netstack/wait_hook.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using netstack::TBytes;
using netstack::TIPVersion;
using netstack::TSocketHandle;
using ::testing::ElementsAre;

namespace {

class SocketHandleTest : public TFakeNetworkTest {
protected:
    TSocketHandle Handle;

    // Every test starts with an open IPv4 ICMP raw socket.
    void SetUp() override { Handle.AllocateSocket(SOCK_RAW, IPPROTO_ICMP); }
    // Clears any hook a test set, so it cannot reach into a finished fixture.
    void TearDown() override { netstack::SetWaitHook({}); }

    // Returns LastError of a thrown ESocketError, or 0 when nothing is thrown; other exception
    // types pass through.
    template <typename Action>
    int SocketErrorOf(Action action) {
        try {
            action();
        } catch (const netstack::ESocketError& error) {
            return error.LastError();
        }
        return 0;
    }
};

TEST_F(SocketHandleTest, AllocatesABlockingSocketOfItsFamily) {
    ASSERT_EQ(Kernel.Sockets().size(), 1u);
    EXPECT_EQ(Kernel.Sockets()[0].Domain, AF_INET);
    EXPECT_EQ(Kernel.Sockets()[0].Type, SOCK_RAW);
    // No SOCK_NONBLOCK flag is set, so the socket is blocking.
    EXPECT_EQ(Kernel.Sockets()[0].Flags & SOCK_NONBLOCK, 0);
    EXPECT_EQ(Kernel.Sockets()[0].Protocol, IPPROTO_ICMP);
    EXPECT_TRUE(Handle.HandleAllocated());

    // A second allocation closes the first socket.
    Handle.AllocateSocket(SOCK_RAW, IPPROTO_ICMP);
    EXPECT_THAT(Kernel.Closed(), ElementsAre(Kernel.Sockets()[0].Fd));
    EXPECT_EQ(Handle.Handle(), Kernel.Sockets()[1].Fd);
}

// The text is "Socket Error # " plus the errno value, CR LF and strerror; after the refusal the
// handle is not allocated.
TEST_F(SocketHandleTest, RefusedSocketGivesTheSystemsErrorText) {
    Handle.CloseSocket();
    Kernel.RefuseSockets(EPERM);
    try {
        Handle.AllocateSocket(SOCK_RAW, IPPROTO_ICMP);
        FAIL() << "no exception";
    } catch (const netstack::ESocketError& error) {
        EXPECT_EQ(error.LastError(), EPERM);
        EXPECT_EQ(std::string(error.what()), std::string("Socket Error # 1\r\n") + std::strerror(EPERM));
    }
    EXPECT_FALSE(Handle.HandleAllocated());
}

TEST_F(SocketHandleTest, IPVersionChangesOnlyWhileClosed) {
    EXPECT_NO_THROW(Handle.SetIPVersion(TIPVersion::IPv4));
    EXPECT_THROW(Handle.SetIPVersion(TIPVersion::IPv6), netstack::ECannotSetIPVersionWhenConnected);
    EXPECT_EQ(Handle.IPVersion(), TIPVersion::IPv4);
    Handle.CloseSocket();
    Handle.SetIPVersion(TIPVersion::IPv6);
    Handle.AllocateSocket(SOCK_RAW, IPPROTO_ICMPV6);
    EXPECT_EQ(Kernel.Sockets().back().Domain, AF_INET6);
}

// Only these two options appear, so AllocateSocket itself sets none. IPv4 uses IP_TTL and IPv6
// uses IPV6_UNICAST_HOPS.
TEST_F(SocketHandleTest, TTLOptionFollowsTheFamily) {
    Handle.SetTTL(128);
    Handle.CloseSocket();
    Handle.SetIPVersion(TIPVersion::IPv6);
    Handle.AllocateSocket(SOCK_RAW, IPPROTO_ICMPV6);
    Handle.SetTTL(64);
    ASSERT_EQ(Kernel.SockOpts().size(), 2u);
    EXPECT_EQ(Kernel.SockOpts()[0].Level, IPPROTO_IP);
    EXPECT_EQ(Kernel.SockOpts()[0].Name, IP_TTL);
    EXPECT_EQ(Kernel.SockOpts()[0].Value, 128);
    EXPECT_EQ(Kernel.SockOpts()[1].Level, IPPROTO_IPV6);
    EXPECT_EQ(Kernel.SockOpts()[1].Name, IPV6_UNICAST_HOPS);
    EXPECT_EQ(Kernel.SockOpts()[1].Value, 64);
}

TEST_F(SocketHandleTest, DestructorClosesTheSocket) {
    int fd = -1;
    {
        TSocketHandle other;
        other.AllocateSocket(SOCK_RAW, IPPROTO_ICMP);
        fd = other.Handle();
    }
    EXPECT_THAT(Kernel.Closed(), ElementsAre(fd));
}

// Wait is passed to Readable; Elapsed is fake milliseconds; Polls lists the poll timeouts in
// order; HookCalls counts wait-hook runs.
struct TWaitCase {
    const char* Name;
    int Wait;
    int ArrivalMs;  // negative: nothing arrives
    bool Readable;
    std::uint64_t Elapsed;
    std::vector<int> Polls;
    int HookCalls = 0;
};

// Shown by name in test listings, not as the raw bytes of the record.
void PrintTo(const TWaitCase& testCase, std::ostream* out) { *out << testCase.Name; }

class ReadableWithoutHookTest : public SocketHandleTest, public ::testing::WithParamInterface<TWaitCase> {};

// Without a hook, every wait is a single poll. Any negative wait becomes a poll of -1, as the -2
// case shows.
TEST_P(ReadableWithoutHookTest, OnePollForTheWholeWait) {
    const TWaitCase& c = GetParam();
    if (c.ArrivalMs >= 0) Arrive(static_cast<std::uint64_t>(c.ArrivalMs), {1, 2, 3});
    EXPECT_EQ(Handle.Readable(c.Wait), c.Readable);
    EXPECT_EQ(Elapsed(), c.Elapsed);
    EXPECT_EQ(Kernel.PollTimeouts(), c.Polls);
}

// Arrival at 501 misses a 500 ms wait, so the result is false after exactly 500. An arrival at
// time 1 is not seen by a zero wait.
INSTANTIATE_TEST_SUITE_P(Waits, ReadableWithoutHookTest,
                         ::testing::Values(TWaitCase{"ZeroOnlyChecks", 0, -1, false, 0, {0}},
                                           TWaitCase{"ZeroSeesAWaitingDatagram", 0, 0, true, 0, {0}},
                                           TWaitCase{"ZeroDoesNotWaitForALaterOne", 0, 1, false, 0, {0}},
                                           TWaitCase{"PositiveEndsAtArrival", 9000, 3000, true, 3000, {9000}},
                                           TWaitCase{"PositiveTimesOut", 500, 501, false, 500, {500}},
                                           TWaitCase{"MinusOneWithoutLimit", -1, 600000, true, 600000, {-1}},
                                           TWaitCase{"MinusTwoWithoutLimit", -2, 50, true, 50, {-1}}),
                         [](const ::testing::TestParamInfo<TWaitCase>& testCase) { return testCase.param.Name; });

// The same cases run here with a hook that only counts its calls.
class ReadableWithHookTest : public ReadableWithoutHookTest {
protected:
    int HookCalls = 0;
    void SetUp() override {
        ReadableWithoutHookTest::SetUp();
        netstack::SetWaitHook([this] { ++HookCalls; });
    }
};

// Waits are cut into 20 ms polls, and the hook runs between slices but not after the last one. For
// 95 ms: 20, 20, 20, 20 and the remaining 15, with 4 hook calls. An arrival at 50 ends the third
// slice early, after 2 hook calls. A 20 ms wait is one poll with no hook call.
TEST_P(ReadableWithHookTest, SlicesOfAtMost20msWithTheHookBetween) {
    const TWaitCase& c = GetParam();
    if (c.ArrivalMs >= 0) Arrive(static_cast<std::uint64_t>(c.ArrivalMs), {1, 2, 3});
    EXPECT_EQ(Handle.Readable(c.Wait), c.Readable);
    EXPECT_EQ(Elapsed(), c.Elapsed);
    EXPECT_EQ(Kernel.PollTimeouts(), c.Polls);
    EXPECT_EQ(HookCalls, c.HookCalls);
}

INSTANTIATE_TEST_SUITE_P(Waits, ReadableWithHookTest,
                         ::testing::Values(TWaitCase{"ZeroOnlyChecks", 0, -1, false, 0, {0}, 0},
                                           TWaitCase{"ShortWaitIsOnePoll", 20, -1, false, 20, {20}, 0},
                                           TWaitCase{"RestAfterTheSlices", 95, -1, false, 95, {20, 20, 20, 20, 15}, 4},
                                           TWaitCase{"ArrivalInTheThirdSlice", 9000, 50, true, 50, {20, 20, 20}, 2},
                                           TWaitCase{"WithoutLimitInSlices", -1, 45, true, 45, {20, 20, 20}, 2}),
                         [](const ::testing::TestParamInfo<TWaitCase>& testCase) { return testCase.param.Name; });

// A poll failing with ENOMEM is raised as ESocketError. On a closed handle the error is EBADF.
TEST_F(SocketHandleTest, WaitErrorsRaise) {
    Kernel.FailPoll(ENOMEM);
    EXPECT_EQ(SocketErrorOf([&] { Handle.Readable(100); }), ENOMEM);
    Handle.CloseSocket();
    EXPECT_EQ(SocketErrorOf([&] { Handle.Readable(100); }), EBADF);
}

// The call returns 60 and leaves the 100-byte buffer its length, with index 60 still 0. The sender
// comes back as address, port 0 and IPv4, overwriting the IPv6 put in beforehand.
TEST_F(SocketHandleTest, RecvFromKeepsTheBufferLengthAndGivesTheSender) {
    Arrive(0, TBytes(60, 0xAB), "10.77.0.9");
    TBytes buffer(100, 0);
    std::string ip;
    std::uint16_t port = 1;
    TIPVersion version = TIPVersion::IPv6;
    EXPECT_EQ(Handle.RecvFrom(buffer, ip, port, version), 60);
    EXPECT_EQ(buffer.size(), 100u);
    EXPECT_EQ(buffer[59], 0xAB);
    EXPECT_EQ(buffer[60], 0x00);
    EXPECT_EQ(ip, "10.77.0.9");
    EXPECT_EQ(port, 0);
    EXPECT_EQ(version, TIPVersion::IPv4);
}

// 37 bytes do not fit in 36: EMSGSIZE is raised and the sender string stays empty.
TEST_F(SocketHandleTest, LongerDatagramRaisesMessageTooLong) {
    Arrive(0, TBytes(37, 1));
    TBytes buffer(36, 0);
    std::string ip;
    std::uint16_t port = 0;
    TIPVersion version = TIPVersion::IPv4;
    EXPECT_EQ(SocketErrorOf([&] { Handle.RecvFrom(buffer, ip, port, version); }), EMSGSIZE);
    EXPECT_TRUE(ip.empty());
}

// An empty buffer is still sent, and the port is passed through, as 7 shows.
TEST_F(SocketHandleTest, SendToSendsTheWholeBufferToTheAddress) {
    Handle.SendTo("10.77.0.2", 0, {8, 0, 1, 2}, TIPVersion::IPv4);
    Handle.SendTo("10.77.0.2", 7, {}, TIPVersion::IPv4);
    ASSERT_EQ(Kernel.Sends().size(), 2u);
    EXPECT_EQ(Kernel.Sends()[0].Bytes, (TBytes{8, 0, 1, 2}));
    EXPECT_EQ(Kernel.Sends()[0].DestIP, "10.77.0.2");
    EXPECT_EQ(Kernel.Sends()[0].Family, AF_INET);
    EXPECT_TRUE(Kernel.Sends()[1].Bytes.empty());
    EXPECT_EQ(Kernel.Sends()[1].DestPort, 7);
}

// EMSGSIZE becomes EPackageSizeTooBig, and other errnos stay ESocketError. A short send, set to 15
// against the 16-byte message, raises ENotAllBytesSent. An IPv6 literal with IPv4 as the version
// gives EINVAL.
TEST_F(SocketHandleTest, SendFailures) {
    const TBytes message(16, 0);
    Kernel.FailSendTo(EMSGSIZE);
    EXPECT_THROW(Handle.SendTo("10.77.0.2", 0, message, TIPVersion::IPv4), netstack::EPackageSizeTooBig);
    Kernel.FailSendTo(ENETUNREACH);
    EXPECT_EQ(SocketErrorOf([&] { Handle.SendTo("10.77.0.2", 0, message, TIPVersion::IPv4); }), ENETUNREACH);
    Kernel.FailSendTo(0);
    Kernel.ShortSendTo(15);
    EXPECT_THROW(Handle.SendTo("10.77.0.2", 0, message, TIPVersion::IPv4), netstack::ENotAllBytesSent);
    EXPECT_EQ(SocketErrorOf([&] { Handle.SendTo("fd00::2", 0, message, TIPVersion::IPv4); }), EINVAL);
}

}  // namespace
