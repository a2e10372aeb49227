#pragma once

#include "netstack/exceptions.h"

namespace icmp {

// A received packet that the echo client cannot take: too short for its
// headers, or of a type it does not know.
class EIcmpException : public netstack::ENetException {
public:
    using netstack::ENetException::ENetException;
};

}  // namespace icmp
