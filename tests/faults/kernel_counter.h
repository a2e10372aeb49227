#pragma once

#include "netns.h"

#include <string>

namespace faults {

// One of a namespace's kernel network counters as `nstat` names them, e.g.
// IcmpInEchoReps or IcmpOutRedirects.
long KernelCounter(testsupport::TTestNetwork& network, const std::string& ns, const std::string& name);

}  // namespace faults
