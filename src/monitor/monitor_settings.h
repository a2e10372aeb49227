#pragma once

#include <string>

namespace monitor {

// The fixed values of a run: the two probe targets and the echo client's host
// before the first probe. The program takes them from its build; tests give
// hosts of their own.
struct TMonitorSettings {
    std::string targetHost1;
    std::string targetHost2;
    std::string designerHost;
};

}  // namespace monitor
