#pragma once

#include <string>

namespace rtl {

// True when the 8-bit codeset of the current C locale (as set by the
// program's setlocale) is UTF-8.
bool LocaleIsUtf8();

// UTF-8 text in the current locale's 8-bit codeset. A character the codeset
// cannot hold, and a byte that is not valid UTF-8, becomes "?".
std::string ToLocaleText(const std::string& utf8Text);

}  // namespace rtl
