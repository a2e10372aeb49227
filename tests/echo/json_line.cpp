/*
 * Parses the JSON lines the echo tests read: TParser walks the text once with the position FPos,
 * Object reads members whose keys are strings and whose values are strings or bare integers, and
 * End refuses anything after the closing brace. Any mismatch throws std::runtime_error naming the
 * problem, the position and the whole line. Field and Keys then read the resulting ordered pairs.
 */
#include "json_line.h"

#include <cctype>
#include <stdexcept>

namespace echotest {

namespace {

class TParser {
public:
    explicit TParser(const std::string& text) : FText(text) {}

    TJsonFields Object() {
        TJsonFields fields;
        Expect('{');
        // Consumes the '}' of an empty object before End checks that nothing follows.
        if (Peek() == '}') return ++FPos, End(fields);
        for (;;) {
            std::string key = String();
            Expect(':');
            // Only strings and integers are values; true, false, null, nested objects and arrays
            // fail in Number.
            std::string value = Peek() == '"' ? String() : Number();
            fields.emplace_back(std::move(key), std::move(value));
            if (Peek() == ',') {
                ++FPos;
                continue;
            }
            Expect('}');
            return End(fields);
        }
    }

private:
    TJsonFields End(TJsonFields& fields) {
        if (FPos != FText.size()) Fail("text after the object");
        return fields;
    }
    // Returns '\0' past the end, which String reports as an unterminated string and Number treats
    // as the end of its digits.
    char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected ") + c);
        ++FPos;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("not a JSON line (" + what + " at " + std::to_string(FPos) + "): " + FText);
    }
    std::string String() {
        Expect('"');
        std::string value;
        for (;;) {
            const char c = Peek();
            if (c == '\0') Fail("unterminated string");
            ++FPos;
            if (c == '"') return value;
            // Control characters and anything above printable ASCII must arrive escaped; a raw one
            // is refused.
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) Fail("raw character");
            if (c != '\\') {
                value += c;
                continue;
            }
            const char escaped = Peek();
            ++FPos;
            if (escaped == '"' || escaped == '\\' || escaped == '/') {
                value += escaped;
            } else if (escaped == 'u' && FPos + 4 <= FText.size()) {
                const unsigned unit = static_cast<unsigned>(std::stoul(FText.substr(FPos, 4), nullptr, 16));
                if (unit < 0x80)
                    value += static_cast<char>(unit);
                else
                    value += "\\u" + FText.substr(FPos, 4);
                FPos += 4;
            } else {
                Fail("unknown escape");
            }
        }
    }
    std::string Number() {
        const std::size_t start = FPos;
        if (Peek() == '-') ++FPos;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++FPos;
        if (FPos == start) Fail("value");
        return FText.substr(start, FPos - start);
    }

    // A reference, so the text must outlive the parser; ParseJsonLine uses it within one
    // expression.
    const std::string& FText;
    std::size_t FPos = 0;
};

}  // namespace

TJsonFields ParseJsonLine(const std::string& line) { return TParser(line).Object(); }

std::string Field(const TJsonFields& fields, const std::string& key) {
    // If a key repeats, its first value is returned.
    for (const auto& [name, value] : fields)
        if (name == key) return value;
    throw std::out_of_range("no member " + key);
}

std::vector<std::string> Keys(const TJsonFields& fields) {
    std::vector<std::string> keys;
    // Keys come back in line order, repeats included.
    for (const auto& field : fields) keys.push_back(field.first);
    return keys;
}

}  // namespace echotest
