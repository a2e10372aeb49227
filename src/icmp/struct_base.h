#pragma once

#include "icmp/byte_reader.h"
#include "netstack/types.h"

#include <cstdint>
#include <span>

namespace icmp {

// A record that reads itself from, and writes itself into, a byte array at a
// moving index. Records never convert byte order: every 16- and 32-bit field
// is copied least significant byte first (see TByteReader), so a field that
// travels in network order reads byte-swapped.
//
// Reading takes a view of the bytes, so a decoder can hand over only the
// bytes it received; whatever lies beyond the view reads as 0.
class TStruct {
public:
    TStruct() = default;
    virtual ~TStruct() = default;

    // Length on the wire in bytes.
    virtual std::uint32_t BytesLen() const { return 0; }
    // Fills the record from ABytes at VIndex and moves VIndex past it.
    virtual void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex);
    // Writes the record at VIndex, growing VBytes when it is too short, and
    // moves VIndex past it. The base only grows: to exactly VIndex + BytesLen
    // of the record actually written, so a composite record grows the array
    // once for all its parts; it never shrinks it and leaves VIndex alone.
    virtual void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex);

protected:
    TStruct(const TStruct&) = default;
    TStruct& operator=(const TStruct&) = default;
};

// Several views over the same fixed number of bytes.
class TUnion : public TStruct {
public:
    std::uint32_t BytesLen() const override { return static_cast<std::uint32_t>(FBuffer.size()); }
    void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) override;
    void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) override;

protected:
    // New bytes are 0.
    void SetBufferLength(std::uint32_t length) { FBuffer.resize(length); }

    std::uint8_t GetByte(std::uint32_t position) const { return TByteReader(FBuffer).Byte(position); }
    std::uint16_t GetWord(std::uint32_t position) const { return TByteReader(FBuffer).Word(position); }
    std::uint32_t GetLongWord(std::uint32_t position) const { return TByteReader(FBuffer).LongWord(position); }
    void SetByte(std::uint32_t position, std::uint8_t value);
    void SetWord(std::uint32_t position, std::uint16_t value);
    void SetLongWord(std::uint32_t position, std::uint32_t value);

    netstack::TBytes FBuffer;
};

}  // namespace icmp
