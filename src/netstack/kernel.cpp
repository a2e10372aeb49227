/*
 * Forwards each kernel call straight to the matching Linux or libc function, returning its result
 * and leaving errno as that function set it. A process-wide pointer chooses which TKernel the
 * stack uses. It starts at the real one, and SetKernel swaps it, so every later Kernel() call
 * reaches the replacement.
 */
#include "netstack/kernel.h"

#include <unistd.h>

namespace netstack {

int TLinuxKernel::Socket(int domain, int type, int protocol) { return ::socket(domain, type, protocol); }
int TLinuxKernel::Close(int fd) { return ::close(fd); }
int TLinuxKernel::SetSockOpt(int fd, int level, int name, const void* value, socklen_t length) {
    return ::setsockopt(fd, level, name, value, length);
}
int TLinuxKernel::Connect(int fd, const sockaddr* address, socklen_t length) { return ::connect(fd, address, length); }
int TLinuxKernel::GetSockName(int fd, sockaddr* address, socklen_t* length) {
    return ::getsockname(fd, address, length);
}
int TLinuxKernel::Poll(pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); }
ssize_t TLinuxKernel::SendTo(int fd, const void* data, size_t length, int flags, const sockaddr* to,
                             socklen_t toLength) {
    return ::sendto(fd, data, length, flags, to, toLength);
}
ssize_t TLinuxKernel::RecvMsg(int fd, msghdr* message, int flags) { return ::recvmsg(fd, message, flags); }
int TLinuxKernel::GetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    return ::getaddrinfo(node, service, hints, result);
}
void TLinuxKernel::FreeAddrInfo(addrinfo* result) { ::freeaddrinfo(result); }
pid_t TLinuxKernel::GetPid() { return ::getpid(); }

namespace {
// The real kernel object lives for the whole program, so the default pointer to it never dangles.
TLinuxKernel linuxKernel;
// Every call made through Kernel() reads this pointer, so a swap takes effect at the very next
// call.
TKernel* currentKernel = &linuxKernel;
}  // namespace

TKernel& Kernel() { return *currentKernel; }

// A null argument restores the real kernel, so Kernel() never dereferences a null pointer.
void SetKernel(TKernel* kernel) { currentKernel = kernel ? kernel : &linuxKernel; }

}  // namespace netstack
