#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace icmp {

// The one place where the header records and the reply decoders read bytes.
// A datagram may be shorter than the fields a decoder asks for, so an index at
// or beyond the end reads as 0 instead of leaving the buffer. Indices are 64
// bits wide so that index + width never wraps around to the start.
//
// Multi-byte fields are taken least significant byte first, whatever the
// field means on the wire: a caller that needs network order converts.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}

    std::size_t Length() const { return FBytes.size(); }
    // Whether count bytes from index on lie inside the bytes at hand.
    bool Holds(std::uint64_t index, std::uint64_t count) const {
        return index <= FBytes.size() && count <= FBytes.size() - index;
    }

    std::uint8_t Byte(std::uint64_t index) const { return index < FBytes.size() ? FBytes[index] : 0; }
    std::uint16_t Word(std::uint64_t index) const {
        return static_cast<std::uint16_t>(Byte(index) | Byte(index + 1) << 8);
    }
    std::uint32_t LongWord(std::uint64_t index) const {
        return static_cast<std::uint32_t>(Word(index)) | static_cast<std::uint32_t>(Word(index + 2)) << 16;
    }
    std::uint64_t LongLong(std::uint64_t index) const {
        return static_cast<std::uint64_t>(LongWord(index)) | static_cast<std::uint64_t>(LongWord(index + 4)) << 32;
    }

    // The same at a moving index: each takes its field and moves the index
    // past it.
    std::uint8_t NextByte(std::uint32_t& index) const { return Next(index, 1, Byte(index)); }
    std::uint16_t NextWord(std::uint32_t& index) const { return Next(index, 2, Word(index)); }
    std::uint32_t NextLongWord(std::uint32_t& index) const { return Next(index, 4, LongWord(index)); }

private:
    template <typename T>
    static T Next(std::uint32_t& index, std::uint32_t width, T value) {
        index += width;
        return value;
    }

    std::span<const std::uint8_t> FBytes;
};

}  // namespace icmp
