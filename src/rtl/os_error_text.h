#pragma once

#include <string>

namespace rtl {

// The operating system's description of an error number, as the user should
// read it in an error box.
std::string SysErrorMessage(int errorNumber);

}  // namespace rtl
