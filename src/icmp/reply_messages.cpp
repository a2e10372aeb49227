/*
 * Turns ICMP and ICMPv6 type and code bytes into an outcome class and a human-readable text. The
 * texts live in constant tables indexed by code. Types with a number in their message, such as a
 * parameter offset or an MTU, build the text by appending the number and a closing parenthesis.
 * For IPv4, an unknown type yields none from both functions. For IPv6, the class always has a
 * value, while the text may be none.
 */
#include "icmp/reply_messages.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace icmp {

namespace {

using TStatus = TReplyStatusTypes;

// The text at index code; none when the code is beyond the list or its entry
// is empty (a code without a text).
template <std::size_t Count>
std::optional<std::string> ByCode(const std::array<std::string_view, Count>& texts, std::uint8_t code) {
    // A code past the table, or one whose entry is empty, gives none. For example, UnreachableV4
    // code 3 and TimeExceededV4 code 2 both yield none.
    if (code >= texts.size() || texts[code].empty()) return std::nullopt;
    return std::string(texts[code]);
}

// Appends the number and ")": ("Parameter Problem (offset ", 20) gives "Parameter Problem (offset
// 20)".
std::string WithNumber(std::string_view before, std::uint64_t number) {
    return std::string(before) + std::to_string(number) + ")";
}

// Indexed by code 0 to 15. The empty entry marks a code that gets no text.
constexpr std::array<std::string_view, 16> UnreachableV4 = {
    "net unreachable;",
    "host unreachable;",
    "protocol unreachable;",
    "",
    "Fragmentation Needed and Don't Fragment was Set",
    "Source Route Failed",
    "Destination Network Unknown",
    "Destination Host Unknown",
    "Source Host Isolated",
    "Communication with Destination Network is Administratively Prohibited",
    "Communication with Destination Host is Administratively Prohibited",
    "Destination Network Unreachable for Type of Service",
    "Destination Host Unreachable for Type of Service",
    "Communication Administratively Prohibited",
    "Host Precedence Violation",
    "Precedence cutoff in effect",
};

constexpr std::array<std::string_view, 4> RedirectV4 = {
    "Redirect datagrams for the Network.",
    "Redirect datagrams for the Host.",
    "Redirect datagrams for the Type of Service and Network.",
    "Redirect datagrams for the Type of Service and Host.",
};

constexpr std::array<std::string_view, 2> TimeExceededV4 = {
    "time to live exceeded in transit",
    "fragment reassembly time exceeded.",
};

constexpr std::array<std::string_view, 12> ConversionV4 = {
    "Outbound Packet successfully forwarded",
    "No route for Outbound Packet; packet discarded",
    "Unknown mandatory option present",
    "Known unsupported option present",
    "Unsupported transport protocol",
    "Overall length exceeded",
    "IP header length exceeded",
    "Transport protocol > 255",
    "Port conversion out of range",
    "Transport header length exceeded",
    "32 Bit Rollover missing and ACK set",
    "Unknown mandatory transport option present",
};

// Traceroute shares the first two texts of datagram conversion.
constexpr std::array<std::string_view, 2> TraceRouteV4 = {ConversionV4[0], ConversionV4[1]};

constexpr std::array<std::string_view, 6> SecurityV4 = {
    "Bad SPI",           "Authentication Failed", "Decompression Failed",
    "Decryption Failed", "Need Authentication",   "Need Authorization",
};

// Indexed by ICMPv6 destination-unreachable code 0 to 6; code 2 has no text.
constexpr std::array<std::string_view, 7> UnreachableV6 = {
    "no route to destination",
    "Communication Administratively Prohibited",
    "",
    "host unreachable;",
    "protocol unreachable;",
    "source address failed ingress/egress policy",
    "reject route to destination",
};

constexpr std::array<std::string_view, 2> TimeExceededV6 = {
    "hop limit exceeded in transit",
    "fragment reassembly time exceeded.",
};

// Each entry ends in "(offset " so that WithNumber closes it with the pointer value.
constexpr std::array<std::string_view, 3> ParameterV6 = {
    "erroneous header field encountered (offset ",
    "unrecognized Next Header type encountered (offset ",
    "unrecognized IPv6 option encountered (offset ",
};

}  // namespace

// A request and its reply share one class: types 0 and 8 are both echo, and 13 and 14 both
// timestamp.
std::optional<TReplyStatusTypes> IPv4StatusType(std::uint8_t type) {
    switch (type) {
        case 0:
        case 8: return TStatus::rsEcho;
        case 3: return TStatus::rsErrorUnreachable;
        case 4: return TStatus::rsSourceQuench;
        case 5: return TStatus::rsRedirect;
        case 11: return TStatus::rsErrorTTLExceeded;
        case 12: return TStatus::rsErrorParameter;
        case 13:
        case 14: return TStatus::rsTimeStamp;
        case 15:
        case 16: return TStatus::rsInfoRequest;
        case 17:
        case 18: return TStatus::rsAddressMaskRequest;
        case 30: return TStatus::rsTraceRoute;
        case 31: return TStatus::rsErrorDatagramConversion;
        case 32: return TStatus::rsMobileHostRedir;
        case 33: return TStatus::rsIPv6WhereAreYou;
        case 34: return TStatus::rsIPv6IAmHere;
        case 35:
        case 36: return TStatus::rsMobileHostReg;
        case 39: return TStatus::rsSKIP;
        case 40: return TStatus::rsErrorSecurityFailure;
        default: return std::nullopt;
    }
}

// Table-backed types may still return none for an unlisted code, so callers must allow none even
// for a known type.
std::optional<std::string> IPv4Message(std::uint8_t type, std::uint8_t code, std::uint8_t pointer) {
    switch (type) {
        case 0:
        case 8: return "Echo";
        case 3: return ByCode(UnreachableV4, code);
        case 4: return "Source Quench Message";
        case 5: return ByCode(RedirectV4, code);
        case 11: return ByCode(TimeExceededV4, code);
        // Only the pointer byte is used here; code is ignored for a parameter problem.
        case 12: return WithNumber("Parameter Problem (offset ", pointer);
        case 13:
        case 14:
        case 15:
        case 16: return "Timestamp";
        case 17:
        case 18: return "Address Mask Request";
        case 30: return ByCode(TraceRouteV4, code);
        case 31: return ByCode(ConversionV4, code);
        case 32: return "Mobile Host Redirect";
        case 33: return "IPv6 Where-Are-You";
        case 34:
        case 35:
        case 36: return "IPv6 I-Am-Here";
        case 39: return "SKIP";
        case 40: return ByCode(SecurityV4, code);
        default: return std::nullopt;
    }
}

// Unlisted types, including informational ones other than echo, fall to rsError rather than none.
TReplyStatusTypes IPv6StatusType(std::uint8_t type) {
    switch (type) {
        case 128:
        case 129: return TStatus::rsEcho;
        case 1: return TStatus::rsErrorUnreachable;
        case 2: return TStatus::rsErrorPacketTooBig;
        case 3: return TStatus::rsErrorTTLExceeded;
        case 4: return TStatus::rsErrorParameter;
        default: return TStatus::rsError;
    }
}

// Type 2 with value 1280 gives "Packet Too Big (MTU = 1280)". The number is printed as passed,
// with no byte swap here.
std::optional<std::string> IPv6Message(std::uint8_t type, std::uint8_t code, std::uint32_t value) {
    switch (type) {
        case 1: return ByCode(UnreachableV6, code);
        case 2: return WithNumber("Packet Too Big (MTU = ", value);
        case 3: return ByCode(TimeExceededV6, code);
        case 4:
            // Checked inline because WithNumber indexes the table directly: code 1 with value 8
            // gives "unrecognized Next Header type encountered (offset 8)", while code 3 gives
            // none.
            if (code >= ParameterV6.size()) return std::nullopt;
            return WithNumber(ParameterV6[code], value);
        case 128:
        case 129: return "Echo";
        default: return std::nullopt;
    }
}

}  // namespace icmp
