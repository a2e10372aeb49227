#pragma once

#include "icmp/struct_base.h"

#include <cstdint>

namespace icmp {

// Four bytes seen as bytes, as two 16-bit halves or as one 32-bit value.
//
//   0       1       2       3
//  +-------+-------+-------+-------+
//  | s_b1  | s_b2  | s_b3  | s_b4  |
//  +-------+-------+-------+-------+
//  |     s_w1      |     s_w2      |
//  +---------------+---------------+
//  |              s_l              |
//  +-------------------------------+
class TLongWord : public TUnion {
public:
    TLongWord() { SetBufferLength(4); }

    std::uint8_t s_b1() const { return GetByte(0); }
    void Sets_b1(std::uint8_t value) { SetByte(0, value); }
    std::uint8_t s_b2() const { return GetByte(1); }
    void Sets_b2(std::uint8_t value) { SetByte(1, value); }
    std::uint8_t s_b3() const { return GetByte(2); }
    void Sets_b3(std::uint8_t value) { SetByte(2, value); }
    std::uint8_t s_b4() const { return GetByte(3); }
    void Sets_b4(std::uint8_t value) { SetByte(3, value); }
    std::uint16_t s_w1() const { return GetWord(0); }
    void Sets_w1(std::uint16_t value) { SetWord(0, value); }
    std::uint16_t s_w2() const { return GetWord(2); }
    void Sets_w2(std::uint16_t value) { SetWord(2, value); }
    std::uint32_t s_l() const { return GetLongWord(0); }
    void Sets_l(std::uint32_t value) { SetLongWord(0, value); }
};

// An IPv4 address in the order of the wire: the first number of the dotted
// form is s_b1.
class TInAddr : public TLongWord {
public:
    void CopyFrom(const TInAddr& ASource) { Sets_l(ASource.s_l()); }
};

}  // namespace icmp
