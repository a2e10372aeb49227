#pragma once

#include "crafted_packets.h"
#include "fake_kernel.h"
#include "icmp/icmp_client.h"
#include "manual_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace icmp::testing {

inline constexpr char Target[] = "192.0.2.9";
inline constexpr char Target6[] = "2001:db8::9";
inline constexpr char Local6[] = "2001:db8::1";

// Opens the build steps and buffers of the client to the tests.
class TClientPeer : public TIcmpClient {
public:
    using TCustomIcmpClient::BuildEchoRequest;
    const TBytes& Request() const { return FBufIcmp; }
    std::size_t ReceiveLength() const { return FBufReceive.size(); }
};

// A client on the test kernel: no socket is opened, waits take no time, and
// answers are crafted from the request that was actually sent.
class ClientTest : public ::testing::Test {
protected:
    ClientTest() {
        client.SetHost(Target);
        client.SetReceiveTimeout(9000);
        client.SetOnReply([this](TRawBase& sender, const TReplyStatus& status) {
            EXPECT_EQ(&sender, &client);
            EXPECT_EQ(&status, &client.ReplyStatus());
            ++replies;
        });
    }

    void UseIPv6() {
        client.SetIPVersion(netstack::TIPVersion::IPv6);
        client.SetHost(Target6);
    }

    // Each request sent is answered by the datagrams that make() crafts from
    // it, arriving after the given delays.
    using TAnswer = std::function<TBytes(const TBytes& request)>;
    void Answer(std::vector<std::pair<std::uint64_t, TAnswer>> answers, const std::string& from = Target) {
        kernel.SetResponder([this, answers, from](const testsupport::TFakeSend& sent) {
            for (const auto& [delay, make] : answers) Arrive(make(sent.Bytes), sent.SentAt + delay, from);
        });
    }
    void AnswerOnce(std::uint64_t delay, TAnswer make) { Answer({{delay, std::move(make)}}); }

    void Arrive(const TBytes& bytes, std::uint64_t at, const std::string& from = Target) {
        testsupport::TFakeDatagram datagram;
        datagram.Bytes = bytes;
        datagram.SourceIP = from;
        datagram.ArrivesAt = at;
        if (from.find(':') != std::string::npos) {
            datagram.DestIP = Local6;
            datagram.DestIF = 2;
            datagram.HopLimit = 61;
        }
        kernel.QueueDatagram(std::move(datagram));
    }

    const TReplyStatus& Status() const { return client.ReplyStatus(); }
    const TBytes& LastSent() const { return kernel.Sends().back().Bytes; }

    testsupport::TManualClock clock;
    testsupport::TFakeKernel kernel{clock};
    TClientPeer client;
    int replies = 0;
};

}  // namespace icmp::testing
