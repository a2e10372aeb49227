/*
 * Turns the tarvolin-echo command line into options, and holds its usage text and the monitor's
 * probe data text. ParseEchoOptions walks the arguments once. Any argument that is empty, does not
 * start with '-', or comes after "--" collects as a host. Flags set their fields directly, and
 * valued options take the next argument through ParseNumber, which throws EUsageError on bad or
 * out-of-range text. After the loop, exactly one host is required unless --help was seen, and the
 * data text falls back to ProbeEchoText of that host.
 */
#include "echo/echo_options.h"

#include <charconv>
#include <limits>
#include <set>

namespace echo {

namespace {

// Parses into long long first, so the range check runs before narrowing to TNumber. For example,
// --seq 70000 fits long long, fails value > 65535 and throws instead of wrapping to 4464.
template <typename TNumber>
TNumber ParseNumber(const std::string& option, const std::string& text, TNumber lowest, TNumber highest) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // stop != end rejects trailing text such as "10ms". A leading '+' or blank fails too, because
    // from_chars accepts neither, and a number too large for long long comes back as an error.
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest) {
        throw EUsageError(option + " needs a whole number from " + std::to_string(lowest) + " to " +
                          std::to_string(highest) + ", not \"" + text + "\"");
    }
    return static_cast<TNumber>(value);
}

// Bounds for options that take any 32-bit value, as -s does.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

TEchoOptions ParseEchoOptions(const std::vector<std::string>& arguments) {
    TEchoOptions options;
    std::vector<std::string> hosts;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A host is anything not starting with '-', including an empty argument, or any argument
        // after "--" even if it starts with '-'.
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            hosts.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // --help only sets a flag, so parsing goes on and a later unknown option still throws.
        if (argument == "--help") {
            options.Help = true;
            continue;
        }
        if (argument == "-6") {
            options.IPVersion = netstack::TIPVersion::IPv6;
            continue;
        }
        // Each of these consumes the next argument as its value, even one starting with '-'. A
        // repeated option keeps its last value.
        static const std::set<std::string> withValue{"-c", "-i", "-t", "-s", "--seq", "--data"};
        if (withValue.count(argument) == 0) throw EUsageError("unknown option " + argument);
        if (i + 1 >= arguments.size()) throw EUsageError(argument + " needs a value");
        const std::string& value = arguments[++i];
        // Count must be at least 1, interval and time-out at least 0, while -s accepts any int32
        // here.
        if (argument == "-c")
            options.Count = ParseNumber<std::int32_t>(argument, value, 1, Int32Max);
        else if (argument == "-i")
            options.IntervalMs = ParseNumber<std::int32_t>(argument, value, 0, Int32Max);
        else if (argument == "-t")
            options.TimeoutMs = ParseNumber<std::int32_t>(argument, value, 0, Int32Max);
        else if (argument == "-s")
            options.PacketSize = ParseNumber<std::int32_t>(argument, value, Int32Min, Int32Max);
        else if (argument == "--seq")
            options.FirstSequence = ParseNumber<std::uint16_t>(argument, value, 0, 65535);
        else {
            // DataGiven is set so that an explicitly empty --data text is kept rather than
            // replaced by the probe text.
            options.Data = value;
            options.DataGiven = true;
        }
    }
    // With --help no host is required, so any number of hosts is accepted and Host stays empty.
    if (options.Help) return options;
    if (hosts.size() != 1) throw EUsageError(hosts.empty() ? "no HOST given" : "more than one HOST given");
    options.Host = hosts.front();
    if (!options.DataGiven) options.Data = ProbeEchoText(options.Host);
    return options;
}

std::string EchoUsage() {
    return "usage: tarvolin-echo [-6] [-c COUNT] [-i INTERVAL_MS] [-t TIMEOUT_MS] [-s PACKET_SIZE] [--seq N] "
           "[--data TEXT] HOST\n"
           "Sends ICMP echo requests to HOST with the monitor's echo client and prints one line of JSON\n"
           "with the reply status after each.\n"
           "  -6              ICMPv6 over IPv6 instead of ICMP over IPv4\n"
           "  -c COUNT        number of pings (default 1)\n"
           "  -i INTERVAL_MS  from the start of one ping to the start of the next (default 1000)\n"
           "  -t TIMEOUT_MS   receive time-out of each ping (default 5000)\n"
           "  -s PACKET_SIZE  most data bytes per request (default 32; below 0 counts as 0, above 1024 as 1024)\n"
           "  --seq N         sequence number of the first request (default 0: the client's own)\n"
           "  --data TEXT     data text (default: \" -t \", HOST and 255 blanks, as the monitor sends)\n"
           "Exit status: 0 when the last ping was answered, 1 otherwise, 2 for a wrong command line.\n"
           "Raw sockets need root or CAP_NET_RAW.\n";
}

// For example, host "a.b" gives " -t a.b" followed by 255 blanks, 262 characters in all.
std::string ProbeEchoText(const std::string& host) { return " -t " + host + std::string(255, ' '); }

}  // namespace echo
