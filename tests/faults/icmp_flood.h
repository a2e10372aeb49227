#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace faults {

// Unrelated ICMP of types the echo client accepts, sent from a thread inside
// a namespace toward one address at a steady rate: echo replies and
// timestamp replies whose sequence numbers answer no request of the test.
// It stops when told, after `longest`, or after rate x longest packets,
// whichever comes first.
class TIcmpFlood {
public:
    TIcmpFlood(const std::string& ns, const std::string& target, int packetsPerSecond,
               std::chrono::milliseconds longest);
    ~TIcmpFlood();
    TIcmpFlood(const TIcmpFlood&) = delete;
    TIcmpFlood& operator=(const TIcmpFlood&) = delete;

    // Stops the flood and tells how many packets it sent and for how long.
    struct TFigures {
        long Sent;
        std::chrono::milliseconds Took;
    };
    TFigures Stop();

private:
    TFigures Run(const std::string& ns, const std::string& target, int packetsPerSecond,
                 std::chrono::milliseconds longest, std::promise<void>& started);

    std::atomic<bool> FStop{false};
    std::future<TFigures> FDone;
};

}  // namespace faults
