#pragma once

#include "fake_kernel.h"
#include "manual_clock.h"
#include "netstack/types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Every test here runs on the test kernel: no socket is opened and the
// clock only moves when a wait would block.
class TFakeNetworkTest : public ::testing::Test {
protected:
    testsupport::TManualClock Clock;
    testsupport::TFakeKernel Kernel{Clock};
    const std::uint64_t Start = Clock.TickCount64();

    std::uint64_t Elapsed() const { return Clock.TickCount64() - Start; }

    void Arrive(std::uint64_t afterMs, netstack::TBytes bytes, const std::string& source = "10.0.0.2") {
        testsupport::TFakeDatagram datagram;
        datagram.Bytes = std::move(bytes);
        datagram.SourceIP = source;
        datagram.ArrivesAt = Start + afterMs;
        Kernel.QueueDatagram(std::move(datagram));
    }
};
