#pragma once

#include "icmp/struct_base.h"

#include <cstdint>

namespace icmp {

// The body of an ICMP timestamp or timestamp reply message (RFC 792) behind
// its 8-byte header; each value is milliseconds since midnight UT:
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                     otime (originate)                         |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                     rtime (receive)                           |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                     ttime (transmit)                          |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
class TICMPTs : public TStruct {
public:
    std::uint32_t BytesLen() const override { return 12; }
    void ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) override;
    void WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) override;

    std::uint32_t otime() const { return FOtime; }
    void Setotime(std::uint32_t value) { FOtime = value; }
    std::uint32_t rtime() const { return FRtime; }
    void Setrtime(std::uint32_t value) { FRtime = value; }
    std::uint32_t ttime() const { return FTtime; }
    void Setttime(std::uint32_t value) { FTtime = value; }

private:
    std::uint32_t FOtime = 0;
    std::uint32_t FRtime = 0;
    std::uint32_t FTtime = 0;
};

}  // namespace icmp
