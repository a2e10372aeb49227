#pragma once

#include "netstack/types.h"

#include <cstdint>

namespace icmp {

// Stores fields into a message least significant byte first, the mirror of
// TByteReader. The records grow the array before they write (TStruct), so an
// index outside it is a programming error and raises std::out_of_range.
void PutByte(netstack::TBytes& bytes, std::uint64_t index, std::uint8_t value);
void PutWord(netstack::TBytes& bytes, std::uint64_t index, std::uint16_t value);
void PutLongWord(netstack::TBytes& bytes, std::uint64_t index, std::uint32_t value);
void PutLongLong(netstack::TBytes& bytes, std::uint64_t index, std::uint64_t value);

// The same at a moving index: each stores its field and moves the index past
// it.
void PutNextByte(netstack::TBytes& bytes, std::uint32_t& index, std::uint8_t value);
void PutNextWord(netstack::TBytes& bytes, std::uint32_t& index, std::uint16_t value);
void PutNextLongWord(netstack::TBytes& bytes, std::uint32_t& index, std::uint32_t value);

}  // namespace icmp
