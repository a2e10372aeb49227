#pragma once

#include <string>

namespace rtl {

// A whole number held as a double, as plain decimal digits: no decimal point,
// exponent, grouping or leading zeros ("0", "7", "3600"). Exact for every
// whole value a double holds exactly, that is up to 2^53 and beyond for the
// values it can represent; a fraction is dropped.
std::string NumberText(double wholeNumber);

}  // namespace rtl
