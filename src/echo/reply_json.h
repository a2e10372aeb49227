#pragma once

#include "icmp/custom_icmp_client.h"

#include <exception>
#include <string>

namespace echo {

// One line of JSON: the reply status properties by name, then the client's
// ReplyData and its sequence counter.
std::string ReplyJson(const icmp::TCustomIcmpClient& client);

// One line of JSON for a ping that raised: the exception's class (without
// namespace), its text and the client's sequence counter.
std::string ExceptionJson(const std::exception& error, std::uint16_t seqNo);

// The class name of the exception object, without namespace.
std::string ExceptionClassName(const std::exception& error);

}  // namespace echo
