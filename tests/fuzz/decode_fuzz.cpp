// Feeds one datagram to the echo client's receive path while a ping waits:
// the first input byte chooses the IP version and the request's size, the
// rest is the datagram as the raw socket would deliver it (IPv4 with its
// header, ICMPv6 without). Only the client's own refusals may escape Ping.

#include "fake_kernel.h"
#include "icmp/icmp_client.h"
#include "icmp/icmp_exception.h"
#include "manual_clock.h"
#include "netstack/exceptions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool ipv6 = (data[0] & 1) != 0;
    // Request sizes that move the receive buffer's end across the fields.
    static constexpr std::array<std::int32_t, 4> packetSizes = {32, 0, 7, 1024};

    testsupport::TManualClock clock;
    testsupport::TFakeKernel kernel(clock);
    icmp::TIcmpClient client;
    client.SetIPVersion(ipv6 ? netstack::TIPVersion::IPv6 : netstack::TIPVersion::IPv4);
    client.SetHost(ipv6 ? "2001:db8::9" : "192.0.2.9");
    client.SetPacketSize(packetSizes[(data[0] >> 1) & 3]);
    client.SetReceiveTimeout(1000);

    const netstack::TBytes datagram(data + 1, data + size);
    kernel.SetResponder([&](const testsupport::TFakeSend& sent) {
        testsupport::TFakeDatagram answer;
        answer.Bytes = datagram;
        answer.SourceIP = ipv6 ? "2001:db8::9" : "192.0.2.9";
        answer.ArrivesAt = sent.SentAt + 5;
        if (ipv6) {
            answer.DestIP = "2001:db8::1";
            answer.DestIF = 2;
            answer.HopLimit = 64;
        }
        kernel.QueueDatagram(answer);
    });
    try {
        client.Ping(std::string(40, 'f'));
    } catch (const icmp::EIcmpException&) {
        // A packet too short for its headers or of an unknown type.
    } catch (const netstack::ESocketError&) {
        // A datagram longer than the receive buffer.
    }
    return 0;
}
