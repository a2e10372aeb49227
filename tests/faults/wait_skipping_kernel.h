#pragma once

#include "manual_clock.h"
#include "netstack/kernel.h"

#include <chrono>

namespace faults {

// The real kernel, except that a wait for a socket that nothing answers
// within a short real grace ends there, with the manual clock moved on by the
// whole wait. A probe that times out thus takes exactly its receive time-out
// on the test's clock and a fraction of a second of real time; a reply that
// arrives within the grace ends the wait without moving the clock. Installed
// as the process's kernel while it lives.
class TWaitSkippingKernel final : public netstack::TKernel {
public:
    explicit TWaitSkippingKernel(testsupport::TManualClock& clock,
                                 std::chrono::milliseconds grace = std::chrono::milliseconds(500));
    ~TWaitSkippingKernel() override;

    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override;

    int Socket(int domain, int type, int protocol) override { return FReal.Socket(domain, type, protocol); }
    int Close(int fd) override { return FReal.Close(fd); }
    int SetSockOpt(int fd, int level, int name, const void* value, socklen_t length) override {
        return FReal.SetSockOpt(fd, level, name, value, length);
    }
    int Connect(int fd, const sockaddr* address, socklen_t length) override {
        return FReal.Connect(fd, address, length);
    }
    int GetSockName(int fd, sockaddr* address, socklen_t* length) override {
        return FReal.GetSockName(fd, address, length);
    }
    ssize_t SendTo(int fd, const void* data, size_t length, int flags, const sockaddr* to,
                   socklen_t toLength) override {
        return FReal.SendTo(fd, data, length, flags, to, toLength);
    }
    ssize_t RecvMsg(int fd, msghdr* message, int flags) override { return FReal.RecvMsg(fd, message, flags); }
    int GetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) override {
        return FReal.GetAddrInfo(node, service, hints, result);
    }
    void FreeAddrInfo(addrinfo* result) override { FReal.FreeAddrInfo(result); }
    pid_t GetPid() override { return FReal.GetPid(); }

private:
    netstack::TLinuxKernel FReal;
    testsupport::TManualClock& FClock;
    const int FGraceMs;
};

}  // namespace faults
