#pragma once

#include "netstack/types.h"

#include <string>

namespace netstack {

// Turns text (UTF-8) into the bytes that go on the wire. The text is taken
// as UTF-16 code units, so a character beyond U+FFFF counts as two units.
class ITextEncoding {
public:
    virtual ~ITextEncoding() = default;
    virtual TBytes GetBytes(const std::string& utf8Text) const = 0;
};

// Code units below 128 as themselves, every other one as '?'.
class TASCIIEncoding final : public ITextEncoding {
public:
    TBytes GetBytes(const std::string& utf8Text) const override;
};

// Code units up to 255 as themselves, every other one as '?'.
class TLatin1Encoding final : public ITextEncoding {
public:
    TBytes GetBytes(const std::string& utf8Text) const override;
};

// The encoding used when a caller names none.
const ITextEncoding& DefaultTextEncoding();

}  // namespace netstack
