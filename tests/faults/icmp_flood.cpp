#include "icmp_flood.h"

#include "namespace_entry.h"
#include "raw_icmp_socket.h"

#include <algorithm>
#include <optional>

namespace faults {

namespace {

using std::chrono::steady_clock;
using testsupport::TPacket;

// Far from the echo client's own numbers, which start at 3489.
constexpr std::uint8_t StraySequence[2] = {0x5A, 0xA5};
constexpr auto Batch = std::chrono::milliseconds(1);

// An echo reply shaped like a real one to the client: 8 bytes of tick count
// and 32 data bytes behind the header.
TPacket StrayEchoReply() {
    TPacket message(48, 'x');
    message[0] = 0;
    message[1] = 0;
    message[4] = 0x12;
    message[5] = 0x34;
    message[6] = StraySequence[0];
    message[7] = StraySequence[1];
    return message;
}

// RFC 792 timestamp reply: header, then originate, receive and transmit times.
TPacket StrayTimestampReply() {
    TPacket message(20, 0);
    message[0] = 14;
    message[6] = StraySequence[0];
    message[7] = StraySequence[1];
    return message;
}

}  // namespace

TIcmpFlood::TIcmpFlood(const std::string& ns, const std::string& target, int packetsPerSecond,
                       std::chrono::milliseconds longest) {
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    FDone = std::async(std::launch::async, [=, this, &started] {
        return Run(ns, target, packetsPerSecond, longest, started);
    });
    ready.get();
}

TIcmpFlood::~TIcmpFlood() {
    if (FDone.valid()) Stop();
}

TIcmpFlood::TFigures TIcmpFlood::Stop() {
    FStop = true;
    return FDone.get();
}

TIcmpFlood::TFigures TIcmpFlood::Run(const std::string& ns, const std::string& target, int packetsPerSecond,
                                     std::chrono::milliseconds longest, std::promise<void>& started) {
    std::optional<testsupport::TRawIcmpSocket> socket;
    try {
        testsupport::EnterNetwork(ns);
        socket.emplace();
        started.set_value();
    } catch (...) {
        started.set_exception(std::current_exception());
        return {0, {}};
    }
    const TPacket strays[] = {StrayEchoReply(), StrayTimestampReply()};
    const long limit = static_cast<long>(packetsPerSecond) * longest.count() / 1000;
    const auto began = steady_clock::now();
    long sent = 0;
    // Sent in small batches on a fixed schedule, so a late batch is made up
    // by the next and the rate holds on average.
    for (auto next = began; !FStop && sent < limit && steady_clock::now() - began < longest; next += Batch) {
        std::this_thread::sleep_until(next);
        const long due = std::min(limit, static_cast<long>(packetsPerSecond * (next - began + Batch) / std::chrono::seconds(1)));
        for (; sent < due; ++sent) socket->Send(target, strays[sent % 2]);
    }
    return {sent, std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - began)};
}

}  // namespace faults
