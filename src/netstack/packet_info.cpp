/*
 * Reset assigns a freshly built object, so every field returns to its default.
 */
#include "netstack/packet_info.h"

namespace netstack {

void TPacketInfo::Reset() { *this = TPacketInfo{}; }

}  // namespace netstack
