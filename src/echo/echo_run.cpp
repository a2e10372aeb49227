/*
 * Runs the pings of one tarvolin-echo command line on a single ICMP client, set up once from the
 * options. It writes one JSON line per ping, whether the ping returned or threw. Each ping starts
 * one interval after the previous one started, and the exit status depends only on the last ping.
 * A raw socket refused for lack of permission is explained once on the error stream, with this
 * program's path for setcap.
 */
#include "echo/echo_run.h"

#include "echo/reply_json.h"
#include "icmp/icmp_client.h"
#include "netstack/exceptions.h"
#include "rtl/clock.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <ostream>
#include <thread>

namespace echo {

namespace {

// readlink does not terminate the buffer, so the returned length builds the string; on failure the
// bare program name is used.
std::string OwnPath() {
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string("tarvolin-echo");
}

bool LacksRawSocketPermission(const std::exception& error) {
    const auto* socketError = dynamic_cast<const netstack::ESocketError*>(&error);
    // EPERM / EACCES from socket(): the process has no CAP_NET_RAW.
    return socketError != nullptr && (socketError->LastError() == EPERM || socketError->LastError() == EACCES);
}

// Sleeps only while the tick is still ahead; a ping that took longer than the interval leaves no
// wait, so the next ping starts at once.
void WaitUntil(std::uint64_t tick) {
    const std::uint64_t now = rtl::Clock().TickCount64();
    if (tick > now) std::this_thread::sleep_for(std::chrono::milliseconds(tick - now));
}

}  // namespace

int RunEcho(const TEchoOptions& options, std::ostream& out, std::ostream& err) {
    icmp::TIcmpClient client;
    client.SetHost(options.Host);
    client.SetIPVersion(options.IPVersion);
    client.SetReceiveTimeout(options.TimeoutMs);
    client.SetPacketSize(options.PacketSize);

    bool lastAnswered = false;
    bool permissionTold = false;
    for (std::int32_t ping = 0; ping < options.Count; ++ping) {
        const std::uint64_t started = rtl::Clock().TickCount64();
        try {
            // Only the first ping passes FirstSequence; every later ping passes 0.
            client.Ping(options.Data, ping == 0 ? options.FirstSequence : 0);
            lastAnswered = client.ReplyStatus().ReplyStatusType() == icmp::TReplyStatusTypes::rsEcho;
            out << ReplyJson(client) << '\n';
        } catch (const std::exception& error) {
            lastAnswered = false;
            // The JSON line records the client's sequence counter as it stands after the failed
            // ping.
            out << ExceptionJson(error, client.SeqNo()) << '\n';
            if (LacksRawSocketPermission(error) && !permissionTold) {
                err << "tarvolin-echo: no permission for a raw socket: CAP_NET_RAW is missing; run as root or "
                       "grant it once with: sudo setcap cap_net_raw+ep "
                    << OwnPath() << '\n';
                permissionTold = true;
            }
        }
        out.flush();
        // No wait follows the last ping, so -c 3 -i 1000 ends about 2 s after the start plus the
        // last ping's own time.
        if (ping + 1 < options.Count) WaitUntil(started + static_cast<std::uint64_t>(options.IntervalMs));
    }
    return lastAnswered ? 0 : 1;
}

}  // namespace echo
