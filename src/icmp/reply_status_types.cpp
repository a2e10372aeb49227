/*
 * Maps each outcome class to its member name through a table indexed by the enumerator's ordinal.
 */
#include "icmp/reply_status_types.h"

#include <array>
#include <cstddef>

namespace icmp {

std::string_view ReplyStatusTypeName(TReplyStatusTypes value) {
    // In the order of the members.
    static constexpr std::array<std::string_view, 20> names = {
        "rsEcho",
        "rsError",
        "rsTimeOut",
        "rsErrorUnreachable",
        "rsErrorTTLExceeded",
        "rsErrorPacketTooBig",
        "rsErrorParameter",
        "rsErrorDatagramConversion",
        "rsErrorSecurityFailure",
        "rsSourceQuench",
        "rsRedirect",
        "rsTimeStamp",
        "rsInfoRequest",
        "rsAddressMaskRequest",
        "rsTraceRoute",
        "rsMobileHostReg",
        "rsMobileHostRedir",
        "rsIPv6WhereAreYou",
        "rsIPv6IAmHere",
        "rsSKIP",
    };
    // An ordinal past 19, reachable only by casting a byte, yields an empty view instead of
    // reading past the table. A new member needs its name added at the same position.
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

}  // namespace icmp
