#pragma once

#include "echo/echo_options.h"

#include <iosfwd>

namespace echo {

// Runs the pings of one command line with one echo client, writing a JSON
// line per ping to out and notices to err. Returns the exit status: 0 when
// the last ping was answered, 1 otherwise.
int RunEcho(const TEchoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace echo
