#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Answers the IPv4 echo requests that reach a host, each after a set delay,
// from a thread inside the host's network namespace. The host's kernel must
// answer no echoes itself (TTestNetwork::Silence), or each request gets two
// answers. Instead of the echo reply it can answer with a host redirect
// naming a gateway, quoting the request's IPv4 header and first 8 bytes
// (RFC 792).
class TEchoResponder {
public:
    struct TAnswer {
        std::chrono::milliseconds Delay{0};
        // Empty: an echo reply; otherwise the gateway of a redirect.
        std::string RedirectTo;
    };
    struct TSent {
        // As the request carried it, low byte first like the echo client writes it.
        std::uint16_t Sequence;
        std::chrono::steady_clock::time_point At;
    };

    // Returns once the responder listens.
    TEchoResponder(const std::string& ns, TAnswer answer);
    ~TEchoResponder();
    TEchoResponder(const TEchoResponder&) = delete;
    TEchoResponder& operator=(const TEchoResponder&) = delete;

    std::vector<TSent> Sent() const;

private:
    void Serve(const std::string& ns, std::promise<void>& listening);

    const TAnswer FAnswer;
    std::atomic<bool> FStop{false};
    mutable std::mutex FLock;
    std::vector<TSent> FSent;
    std::thread FThread;
};

}  // namespace testsupport
