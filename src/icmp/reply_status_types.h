#pragma once

#include <cstdint>
#include <string_view>

namespace icmp {

// The outcome classes of one ping, in their fixed order (ordinals 0 to 19).
enum class TReplyStatusTypes : std::uint8_t {
    rsEcho,
    rsError,
    rsTimeOut,
    rsErrorUnreachable,
    rsErrorTTLExceeded,
    rsErrorPacketTooBig,
    rsErrorParameter,
    rsErrorDatagramConversion,
    rsErrorSecurityFailure,
    rsSourceQuench,
    rsRedirect,
    rsTimeStamp,
    rsInfoRequest,
    rsAddressMaskRequest,
    rsTraceRoute,
    rsMobileHostReg,
    rsMobileHostRedir,
    rsIPv6WhereAreYou,
    rsIPv6IAmHere,
    rsSKIP,
};

// The member's name as written in the source, e.g. "rsEcho".
std::string_view ReplyStatusTypeName(TReplyStatusTypes value);

}  // namespace icmp
