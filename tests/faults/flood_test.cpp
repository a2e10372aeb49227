// A flood of unrelated ICMP during the wait does not hide the matching reply
// nor lengthen its round-trip time.

#include "echo_responder.h"
#include "icmp/icmp_client.h"
#include "icmp_flood.h"
#include "kernel_counter.h"
#include "netns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <thread>

namespace faults {
namespace {

using icmp::TReplyStatusTypes;
using std::chrono::milliseconds;
using testsupport::TTestNetwork;

constexpr int FloodRate = 5000;
constexpr auto FloodLongest = milliseconds(3000);
constexpr std::int64_t AllowedDifferenceMs = 20;

TEST(FloodTest, MatchingReplyIsFoundAmongThousandsOfUnrelatedOnesInTime) {
    if (const std::string reason = testsupport::NetnsUnavailableReason(); !reason.empty()) GTEST_SKIP() << reason;

    TTestNetwork network;
    const std::string client = network.AddNamespace();
    const std::string host = network.AddNamespace();
    const std::string flooder = network.AddNamespace();
    network.Connect(client, {"10.77.71.1/24"}, host, {"10.77.71.2/24"});
    network.Connect(client, {"10.77.72.1/24"}, flooder, {"10.77.72.2/24"});
    network.Silence(host);
    const testsupport::TEchoResponder responder(host, {milliseconds(200), {}});

    std::uint32_t calm = 0;
    std::vector<std::uint32_t> flooded;
    TIcmpFlood::TFigures flood{};
    long strayArrived = 0;
    TTestNetwork::RunInside(client, [&] {
        icmp::TIcmpClient echo;
        echo.SetHost("10.77.71.2");
        echo.SetReceiveTimeout(2000);
        const auto ping = [&] {
            // The probe cycle's text: 32 data bytes, so a stray reply of the same
            // shape fits the receive buffer.
            echo.Ping(" -t 10.77.71.2" + std::string(255, ' '), 0);
            EXPECT_EQ(echo.ReplyStatus().ReplyStatusType(), TReplyStatusTypes::rsEcho) << echo.ReplyStatus().Msg();
            return echo.ReplyStatus().MsRoundTripTime();
        };
        calm = ping();
        const long before = KernelCounter(network, client, "IcmpInEchoReps");
        TIcmpFlood flooding(flooder, "10.77.72.1", FloodRate, FloodLongest);
        std::this_thread::sleep_for(milliseconds(100));
        for (int i = 0; i < 3; ++i) flooded.push_back(ping());
        flood = flooding.Stop();
        strayArrived = KernelCounter(network, client, "IcmpInEchoReps") - before;
    });

    std::cout << "unflooded MsRoundTripTime " << calm << " ms; flooded:";
    for (const std::uint32_t rtt : flooded) std::cout << ' ' << rtt;
    std::cout << " ms; flood " << flood.Sent << " packets in " << flood.Took.count() << " ms, " << strayArrived
              << " stray echo replies arrived\n";
    ::testing::Test::RecordProperty("UnfloodedRoundTripMs", static_cast<int>(calm));
    ::testing::Test::RecordProperty("FloodedRoundTripMs", static_cast<int>(flooded.empty() ? 0 : flooded.back()));
    ::testing::Test::RecordProperty("FloodPackets", static_cast<int>(flood.Sent));

    // Half the flood are echo replies; most of it must really have reached
    // the client while it waited.
    EXPECT_GT(strayArrived, FloodRate / 10);
    for (const std::uint32_t rtt : flooded)
        EXPECT_LE(std::llabs(std::int64_t{rtt} - std::int64_t{calm}), AllowedDifferenceMs) << rtt;
}

}  // namespace
}  // namespace faults
