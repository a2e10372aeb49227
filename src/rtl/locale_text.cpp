#include "rtl/locale_text.h"

#include "rtl/utf8.h"

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace rtl {

namespace {

const char* Codeset() { return nl_langinfo(CODESET); }

// Length of the UTF-8 sequence that starts at text[at]; 1 for a byte that
// starts none, so that a stray byte is replaced on its own and the text after
// it is kept.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
    char32_t codePoint = 0;
    return std::max<std::size_t>(DecodeUtf8(text, at, codePoint), 1);
}

class TConverter {
public:
    TConverter() : FHandle(iconv_open(Codeset(), "UTF-8")) {}
    ~TConverter() {
        if (Usable()) iconv_close(FHandle);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool Usable() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

    // One character; false when the codeset has no form for it.
    bool Append(const char* character, std::size_t length, std::string& out) {
        char converted[16];
        char* input = const_cast<char*>(character);
        char* output = converted;
        std::size_t inputLeft = length;
        std::size_t outputLeft = sizeof converted;
        if (iconv(FHandle, &input, &inputLeft, &output, &outputLeft) == static_cast<std::size_t>(-1) ||
            inputLeft != 0) {
            iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
            return false;
        }
        out.append(converted, static_cast<std::size_t>(output - converted));
        return true;
    }

private:
    iconv_t FHandle;
};

}  // namespace

bool LocaleIsUtf8() {
    const char* codeset = Codeset();
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

std::string ToLocaleText(const std::string& utf8Text) {
    // Log lines are ASCII in practice, and every codeset keeps ASCII as is.
    const bool ascii =
        std::all_of(utf8Text.begin(), utf8Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || LocaleIsUtf8()) return utf8Text;
    std::string out;
    out.reserve(utf8Text.size());
    TConverter converter;
    for (std::size_t at = 0; at < utf8Text.size();) {
        if (static_cast<unsigned char>(utf8Text[at]) < 0x80) {
            out += utf8Text[at];
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(utf8Text, at);
        if (!converter.Usable() || !converter.Append(utf8Text.data() + at, length, out)) out += '?';
        at += length;
    }
    return out;
}

}  // namespace rtl
