#pragma once

#include <string>

namespace rtl {

// The process's current directory as the system reports it: no trailing "/"
// except for the root itself.
std::string GetCurrentDir();

}  // namespace rtl
