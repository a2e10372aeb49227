#pragma once

#include <cstddef>
#include <string>

namespace rtl {

// Decodes one well-formed UTF-8 sequence at pos (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF). Returns its length, or 0
// when the byte at pos does not start one.
std::size_t DecodeUtf8(const std::string& text, std::size_t pos, char32_t& codePoint);

}  // namespace rtl
