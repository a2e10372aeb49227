#pragma once

#include "manual_clock.h"
#include "netstack/kernel.h"
#include "netstack/types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// One datagram that the fake kernel will deliver to a raw socket.
struct TFakeDatagram {
    netstack::TBytes Bytes;
    std::string SourceIP;         // "10.0.0.2" or "2001:db8::2"
    std::uint64_t ArrivesAt = 0;  // tick of the manual clock
    // IPv6 only: delivered as IPV6_PKTINFO and IPV6_HOPLIMIT control data
    // when the reader asks for control data. Empty / negative: not sent.
    std::string DestIP;
    std::uint32_t DestIF = 0;
    int HopLimit = -1;
};

struct TFakeSocket {
    int Fd;
    int Domain;
    int Type;   // without SOCK_CLOEXEC / SOCK_NONBLOCK
    int Flags;  // SOCK_CLOEXEC / SOCK_NONBLOCK as given
    int Protocol;
};

struct TFakeSockOpt {
    int Fd;
    int Level;
    int Name;
    int Value;
};

struct TFakeSend {
    int Fd;
    netstack::TBytes Bytes;
    std::string DestIP;
    std::uint16_t DestPort;
    int Family;
    std::uint64_t SentAt;
};

// A kernel for tests: no real socket is opened and nothing leaves the
// process. Installs itself with SetKernel for its lifetime and moves the
// manual clock when a wait would block, so a wait of 9 s takes no time.
//
// Datagrams follow a raw socket's life: one that arrives while no socket is
// open is lost, and closing a socket drops what had arrived on it.
class TFakeKernel final : public netstack::TKernel {
public:
    explicit TFakeKernel(TManualClock& clock);
    ~TFakeKernel() override;

    // --- set-up ---
    // socket() fails with this errno (0: succeeds again).
    void RefuseSockets(int error) { FSocketError = error; }
    void FailSetSockOpt(int error) { FSetSockOptError = error; }
    void FailPoll(int error) { FPollError = error; }
    void FailRecvMsg(int error) { FRecvMsgError = error; }
    // sendto() fails with this errno (0: succeeds again).
    void FailSendTo(int error) { FSendToError = error; }
    // sendto() reports this many bytes sent (-1: all of them).
    void ShortSendTo(ssize_t sent) { FShortSend = sent; }
    void FailConnect(int error) { FConnectError = error; }

    void QueueDatagram(TFakeDatagram datagram);
    // Called on every successful sendto, after it is recorded; may queue replies.
    using TResponder = std::function<void(const TFakeSend&)>;
    void SetResponder(TResponder responder) { FResponder = std::move(responder); }

    // Names that getaddrinfo knows; others give EAI_NONAME.
    void AddHost(const std::string& name, const std::string& address);
    // Runs at the start of every getaddrinfo, on whatever thread calls it: a
    // test can make the resolver slow.
    void BeforeLookUp(std::function<void()> action) { FBeforeLookUp = std::move(action); }
    // The local address getsockname gives after connect, per family.
    void SetLocalAddress(const std::string& ipv4, const std::string& ipv6);
    void SetPid(pid_t pid) { FPid = pid; }

    // --- what happened ---
    const std::vector<TFakeSocket>& Sockets() const { return FSockets; }
    const std::vector<TFakeSockOpt>& SockOpts() const { return FSockOpts; }
    const std::vector<TFakeSend>& Sends() const { return FSends; }
    const std::vector<int>& Closed() const { return FClosed; }
    // Time-outs given to poll, in call order.
    const std::vector<int>& PollTimeouts() const { return FPollTimeouts; }
    std::size_t OpenSocketCount() const { return FOpen.size(); }
    std::size_t PendingDatagrams() const { return FQueue.size(); }
    // getaddrinfo calls, by node name.
    const std::vector<std::string>& LookUps() const { return FLookUps; }

    // --- netstack::TKernel ---
    int Socket(int domain, int type, int protocol) override;
    int Close(int fd) override;
    int SetSockOpt(int fd, int level, int name, const void* value, socklen_t length) override;
    int Connect(int fd, const sockaddr* address, socklen_t length) override;
    int GetSockName(int fd, sockaddr* address, socklen_t* length) override;
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override;
    ssize_t SendTo(int fd, const void* data, size_t length, int flags, const sockaddr* to, socklen_t toLength) override;
    ssize_t RecvMsg(int fd, msghdr* message, int flags) override;
    int GetAddrInfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) override;
    void FreeAddrInfo(addrinfo* result) override;
    pid_t GetPid() override { return FPid; }

private:
    bool DatagramDue() const;
    void DropArrived(bool includingNow);

    TManualClock& FClock;
    int FNextFd = 100;
    std::set<int> FOpen;
    std::map<int, int> FDomainOf;
    int FSocketError = 0;
    int FSetSockOptError = 0;
    int FPollError = 0;
    int FRecvMsgError = 0;
    int FSendToError = 0;
    int FConnectError = 0;
    ssize_t FShortSend = -1;
    pid_t FPid = 4660;
    std::string FLocalIPv4 = "10.0.0.1";
    std::string FLocalIPv6 = "2001:db8::1";
    std::deque<TFakeDatagram> FQueue;
    TResponder FResponder;
    std::function<void()> FBeforeLookUp;
    std::multimap<std::string, std::string> FHosts;
    std::vector<TFakeSocket> FSockets;
    std::vector<TFakeSockOpt> FSockOpts;
    std::vector<TFakeSend> FSends;
    std::vector<int> FClosed;
    std::vector<int> FPollTimeouts;
    std::vector<std::string> FLookUps;
};

}  // namespace testsupport
