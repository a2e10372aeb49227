#include "rtl/number_text.h"

#include <charconv>
#include <cmath>

namespace rtl {

std::string NumberText(double wholeNumber) {
    const double whole = std::trunc(wholeNumber);
    // -0.0 would otherwise print as "-0".
    if (whole == 0) return "0";
    char text[400];  // the largest double has 309 digits
    const auto result = std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0);
    return std::string(text, result.ptr);
}

}  // namespace rtl
