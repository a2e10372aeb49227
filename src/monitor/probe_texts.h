#pragma once

#include <cstdint>
#include <string>

namespace monitor {

// The data text of one echo: " -t ", the host, then 255 blanks. The client
// sends only its first PacketSize characters.
std::string EchoDataText(const std::string& host);

// The line a reply list shows for a failed probe.
inline constexpr const char* FailedReplyLine = "ERR";

// The line a reply list shows for an answered probe: the round-trip time in
// milliseconds.
std::string ReplyLine(std::uint32_t roundTripMs);

}  // namespace monitor
