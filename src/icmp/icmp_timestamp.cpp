/*
 * Reads and writes the three 32-bit times of an ICMP timestamp body in originate, receive,
 * transmit order. Writing first grows the array to twelve bytes past the index.
 */
#include "icmp/icmp_timestamp.h"

#include "icmp/byte_writer.h"

namespace icmp {

void TICMPTs::ReadStruct(std::span<const std::uint8_t> ABytes, std::uint32_t& VIndex) {
    const TByteReader reader(ABytes);
    for (std::uint32_t* field : {&FOtime, &FRtime, &FTtime}) *field = reader.NextLongWord(VIndex);
}

void TICMPTs::WriteStruct(netstack::TBytes& VBytes, std::uint32_t& VIndex) {
    TStruct::WriteStruct(VBytes, VIndex);
    for (const std::uint32_t field : {FOtime, FRtime, FTtime}) PutNextLongWord(VBytes, VIndex, field);
}

}  // namespace icmp
