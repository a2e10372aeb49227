#pragma once

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace netstack {

// The system calls under the socket stack. Each returns what the Linux call
// returns and leaves its error in errno, so a test can stand in for the
// kernel: feed crafted datagrams, refuse a socket, fail a look-up.
class TKernel {
public:
    virtual ~TKernel() = default;

    virtual int Socket(int domain, int type, int protocol) = 0;
    virtual int Close(int fd) = 0;
    virtual int SetSockOpt(int fd, int level, int name, const void* value, socklen_t length) = 0;
    virtual int Connect(int fd, const sockaddr* address, socklen_t length) = 0;
    virtual int GetSockName(int fd, sockaddr* address, socklen_t* length) = 0;
    virtual int Poll(pollfd* fds, nfds_t count, int timeoutMs) = 0;
    virtual ssize_t SendTo(int fd, const void* data, size_t length, int flags, const sockaddr* to,
                           socklen_t toLength) = 0;
    virtual ssize_t RecvMsg(int fd, msghdr* message, int flags) = 0;
    virtual int GetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) = 0;
    virtual void FreeAddrInfo(addrinfo* result) = 0;
    virtual pid_t GetPid() = 0;
};

class TLinuxKernel final : public TKernel {
public:
    int Socket(int domain, int type, int protocol) override;
    int Close(int fd) override;
    int SetSockOpt(int fd, int level, int name, const void* value, socklen_t length) override;
    int Connect(int fd, const sockaddr* address, socklen_t length) override;
    int GetSockName(int fd, sockaddr* address, socklen_t* length) override;
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override;
    ssize_t SendTo(int fd, const void* data, size_t length, int flags, const sockaddr* to,
                   socklen_t toLength) override;
    ssize_t RecvMsg(int fd, msghdr* message, int flags) override;
    int GetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) override;
    void FreeAddrInfo(addrinfo* result) override;
    pid_t GetPid() override;
};

TKernel& Kernel();
// Installs a kernel for the whole process; nullptr puts the real one back.
void SetKernel(TKernel* kernel);

}  // namespace netstack
