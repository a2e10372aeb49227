/*
 * Copies strerror's text at once into a string the caller owns.
 */
#include "rtl/os_error_text.h"

#include <cstring>

namespace rtl {

std::string SysErrorMessage(int errorNumber) { return std::strerror(errorNumber); }

}  // namespace rtl
