#include "netstack/text_encoding.h"

#include "rtl/utf8.h"

#include <cstddef>
#include <cstdint>

namespace netstack {

namespace {

constexpr std::uint8_t ReplacementByte = '?';

// Each UTF-16 code unit of the text becomes one byte: itself when it is at
// most highest, else '?'. Every byte that is not part of a well-formed
// sequence is one '?'.
TBytes EncodeCodeUnits(const std::string& text, char32_t highest) {
    TBytes bytes;
    bytes.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = rtl::DecodeUtf8(text, pos, codePoint);
        if (length == 0) {
            bytes.push_back(ReplacementByte);
            ++pos;
            continue;
        }
        pos += length;
        if (codePoint > 0xFFFF) {
            // A surrogate pair: two code units, neither of them representable.
            bytes.push_back(ReplacementByte);
            bytes.push_back(ReplacementByte);
        } else if (codePoint <= highest) {
            bytes.push_back(static_cast<std::uint8_t>(codePoint));
        } else {
            bytes.push_back(ReplacementByte);
        }
    }
    return bytes;
}

}  // namespace

TBytes TASCIIEncoding::GetBytes(const std::string& utf8Text) const { return EncodeCodeUnits(utf8Text, 0x7F); }

TBytes TLatin1Encoding::GetBytes(const std::string& utf8Text) const { return EncodeCodeUnits(utf8Text, 0xFF); }

const ITextEncoding& DefaultTextEncoding() {
    static const TASCIIEncoding ascii;
    return ascii;
}

}  // namespace netstack
