/*
 * Runs the test echo responder. The constructor starts a thread that enters the named network
 * namespace, opens a raw ICMP socket and reports through a promise whether that worked.
 * Construction therefore either returns with the responder listening or rethrows the thread's
 * failure. The thread's loop turns each echo request into an echo reply or a host redirect and
 * queues it with its due time; due answers are sent and recorded under FLock, and Sent copies the
 * records out. The destructor sets FStop and joins the thread.
 */
#include "echo_responder.h"

#include "namespace_entry.h"
#include "raw_icmp_socket.h"

#include <arpa/inet.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr std::uint8_t EchoReply = 0;
constexpr std::uint8_t Redirect = 5;
constexpr std::uint8_t RedirectForHost = 1;
constexpr std::uint8_t EchoRequest = 8;
// RFC 792: an error report quotes the IPv4 header and the first 64 bits of
// the datagram's data.
constexpr std::size_t QuotedDataBytes = 8;
// The longest single wait for a packet, which also bounds how long the loop takes to notice FStop.
constexpr auto LongestIdle = std::chrono::milliseconds(20);

// An answer waiting for its due time, with the address to send it to and the request's sequence
// field for the record.
struct TPending {
    std::chrono::steady_clock::time_point Due;
    std::string To;
    TPacket Message;
    std::uint16_t Sequence;
};

TPacket RedirectQuoting(const TReceivedIcmp& request, const std::string& gateway) {
    //  0                   1                   2                   3
    //  0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
    // +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
    // |     Type      |     Code      |          Checksum             |
    // +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
    // |                 Gateway Internet Address                      |
    // +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
    // |      Internet Header + 64 bits of Original Data Datagram      |
    // +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
    TPacket message{Redirect, RedirectForHost, 0, 0, 0, 0, 0, 0};
    if (inet_pton(AF_INET, gateway.c_str(), message.data() + 4) != 1)
        throw std::invalid_argument("not an IPv4 gateway: " + gateway);
    // The quote is the request's IPv4 header plus 8 data bytes, cut to what was received: a
    // 20-byte header in a 64-byte packet gives 28 bytes.
    const std::size_t quoted = std::min(request.Bytes.size(), request.HeaderLength() + QuotedDataBytes);
    message.insert(message.end(), request.Bytes.begin(), request.Bytes.begin() + static_cast<std::ptrdiff_t>(quoted));
    return message;
}

}  // namespace

TEchoResponder::TEchoResponder(const std::string& ns, TAnswer answer) : FAnswer(std::move(answer)) {
    std::promise<void> listening;
    std::future<void> ready = listening.get_future();
    // The lambda holds listening by reference; that stays valid because the constructor does not
    // return before ready.get() does, and Serve stops using it once it has set a value or an
    // exception.
    FThread = std::thread([this, ns, &listening] { Serve(ns, listening); });
    try {
        ready.get();
    } catch (...) {
        // A thread still joinable when its object is destroyed ends the program, so it is joined
        // before the exception leaves the constructor; it has already returned after setting the
        // exception.
        FThread.join();
        throw;
    }
}

TEchoResponder::~TEchoResponder() {
    // Serve checks FStop once per pass, so the join waits at most one idle wait plus the sends
    // then due.
    FStop = true;
    FThread.join();
}

std::vector<TEchoResponder::TSent> TEchoResponder::Sent() const {
    const std::lock_guard<std::mutex> hold(FLock);
    return FSent;
}

void TEchoResponder::Serve(const std::string& ns, std::promise<void>& listening) {
    std::optional<TRawIcmpSocket> socket;
    try {
        EnterNetwork(ns);
        socket.emplace();
        listening.set_value();
    } catch (...) {
        listening.set_exception(std::current_exception());
        return;
    }
    std::deque<TPending> pending;
    while (!FStop) {
        auto wait = LongestIdle;
        if (!pending.empty()) {
            const auto untilDue = std::chrono::duration_cast<std::chrono::milliseconds>(
                pending.front().Due - std::chrono::steady_clock::now());
            // Waits until the oldest answer is due, but never less than 0 or more than
            // LongestIdle: an answer due in 35 ms gives a 20 ms wait, and an overdue one gives 0.
            wait = std::clamp(untilDue, std::chrono::milliseconds(0), LongestIdle);
        }
        if (const auto received = socket->Receive(wait)) {
            TPacket message = received->Message();
            // Anything shorter than the 8-byte ICMP header, or not an echo request, is ignored.
            if (message.size() >= 8 && message[0] == EchoRequest) {
                // Bytes 6 and 7 are combined low byte first: 0x01 then 0x02 give 0x0201.
                const auto sequence = static_cast<std::uint16_t>(message[6] | message[7] << 8);
                if (FAnswer.RedirectTo.empty()) {
                    // Changing only the type keeps the identifier, sequence and data of the
                    // request.
                    message[0] = EchoReply;
                } else {
                    message = RedirectQuoting(*received, FAnswer.RedirectTo);
                }
                // Every request waits the same delay, so the queue stays in order of due time.
                pending.push_back(
                    {std::chrono::steady_clock::now() + FAnswer.Delay, received->From, std::move(message), sequence});
            }
        }
        // Sends every answer now due. The lock is held only while each send is recorded, so Sent
        // never waits on the socket.
        while (!pending.empty() && pending.front().Due <= std::chrono::steady_clock::now()) {
            socket->Send(pending.front().To, pending.front().Message);
            const std::lock_guard<std::mutex> hold(FLock);
            FSent.push_back({pending.front().Sequence, std::chrono::steady_clock::now()});
            pending.pop_front();
        }
    }
}

}  // namespace testsupport
