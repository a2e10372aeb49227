#pragma once

#include <string>

namespace echo {

// A JSON string literal, quotes included, in plain ASCII: control
// characters and every character beyond ASCII as \uXXXX. The text is read
// as UTF-8; a byte that is not part of a well-formed sequence stands for
// the Latin-1 character of its value.
std::string JsonString(const std::string& text);

}  // namespace echo
