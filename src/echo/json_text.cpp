#include "echo/json_text.h"

#include "rtl/utf8.h"

#include <cstdint>
#include <cstdio>

namespace echo {

namespace {

void AppendUnicodeEscape(std::string& out, char32_t unit) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    out += escape;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            if (byte == '"' || byte == '\\') {
                out += '\\';
                out += static_cast<char>(byte);
            } else if (byte < 0x20 || byte == 0x7F) {
                AppendUnicodeEscape(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = rtl::DecodeUtf8(text, pos, codePoint);
        if (length == 0) {
            AppendUnicodeEscape(out, byte);
            ++pos;
            continue;
        }
        pos += length;
        if (codePoint > 0xFFFF) {
            const char32_t offset = codePoint - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendUnicodeEscape(out, codePoint);
        }
    }
    out += '"';
    return out;
}

}  // namespace echo
