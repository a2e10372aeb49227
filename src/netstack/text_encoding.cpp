#include "netstack/text_encoding.h"

#include <cstddef>
#include <cstdint>

namespace netstack {

namespace {

constexpr std::uint8_t ReplacementByte = '?';

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed UTF-8 sequence at pos (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF). Returns its length, or 0 when the
// byte at pos does not start one.
std::size_t DecodeUtf8(const std::string& text, std::size_t pos, char32_t& codePoint) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[pos + i]);
        if (!IsContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

// Each UTF-16 code unit of the text becomes one byte: itself when it is at
// most highest, else '?'. Every byte that is not part of a well-formed
// sequence is one '?'.
TBytes EncodeCodeUnits(const std::string& text, char32_t highest) {
    TBytes bytes;
    bytes.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(text, pos, codePoint);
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
