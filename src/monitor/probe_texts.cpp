/*
 * Builds the text an echo carries for one host and the line a reply list shows for one answered
 * probe.
 */
#include "monitor/probe_texts.h"

namespace monitor {

std::string EchoDataText(const std::string& host) { return " -t " + host + std::string(255, ' '); }

std::string ReplyLine(std::uint32_t roundTripMs) { return std::to_string(roundTripMs); }

}  // namespace monitor
