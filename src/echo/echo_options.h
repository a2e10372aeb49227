#pragma once

#include "netstack/types.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace echo {

// What one run of tarvolin-echo does.
struct TEchoOptions {
    std::string Host;
    netstack::TIPVersion IPVersion = netstack::TIPVersion::IPv4;
    std::int32_t Count = 1;
    std::int32_t IntervalMs = 1000;
    std::int32_t TimeoutMs = 5000;
    std::int32_t PacketSize = 32;
    std::uint16_t FirstSequence = 0;
    // --data, or else the probe cycle's text built from Host.
    std::string Data;
    bool DataGiven = false;
    bool Help = false;
};

// A command line that cannot be run; the text says why.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments without the program name.
TEchoOptions ParseEchoOptions(const std::vector<std::string>& arguments);

std::string EchoUsage();

// The data text of the monitor's probes: " -t ", the host, then 255 blanks.
std::string ProbeEchoText(const std::string& host);

}  // namespace echo
