#pragma once

#include <string>

namespace rtl {

// A whole number held as a double, as plain decimal digits: no decimal point,
// exponent, grouping or leading zeros ("0", "7", "3600"). Every digit is
// exact, also beyond 2^53; a fraction is dropped.
std::string NumberText(double wholeNumber);

}  // namespace rtl
