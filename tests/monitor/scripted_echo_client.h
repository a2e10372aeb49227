#pragma once

#include "icmp/icmp_client.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace monitor::testing {

// One scripted outcome of a ping.
struct TEchoOutcome {
    enum class TKind { Echo, Status, Raise };
    TKind kind = TKind::Echo;
    std::uint32_t roundTripMs = 10;
    icmp::TReplyStatusTypes status = icmp::TReplyStatusTypes::rsEcho;

    static TEchoOutcome Answer(std::uint32_t ms) { return {TKind::Echo, ms, icmp::TReplyStatusTypes::rsEcho}; }
    static TEchoOutcome Unanswered(icmp::TReplyStatusTypes type = icmp::TReplyStatusTypes::rsTimeOut) {
        return {TKind::Status, 9000, type};
    }
    static TEchoOutcome Raise() { return {TKind::Raise, 0, icmp::TReplyStatusTypes::rsEcho}; }
};

// An echo client that sends nothing: each Ping takes the next scripted
// outcome (an answer in 10 ms when none is left) and records where it went.
class TScriptedEchoClient : public icmp::TIcmpClient {
public:
    struct TCall {
        std::string host;
        std::string buffer;
        std::int32_t receiveTimeout;
    };

    void Script(std::initializer_list<TEchoOutcome> outcomes) {
        FOutcomes.insert(FOutcomes.end(), outcomes.begin(), outcomes.end());
    }
    const std::vector<TCall>& Calls() const { return FCalls; }
    // Runs inside every Ping before the outcome, as a real wait would.
    std::function<void()> DuringPing;

    void Ping(const std::string& ABuffer, std::uint16_t) override {
        FCalls.push_back({Host(), ABuffer, ReceiveTimeout()});
        if (DuringPing) DuringPing();
        TEchoOutcome outcome;
        if (!FOutcomes.empty()) {
            outcome = FOutcomes.front();
            FOutcomes.pop_front();
        }
        if (outcome.kind == TEchoOutcome::TKind::Raise) throw std::runtime_error("Host not found");
        FReplyStatus->SetReplyStatusType(outcome.status);
        FReplyStatus->SetMsRoundTripTime(outcome.roundTripMs);
    }

private:
    std::deque<TEchoOutcome> FOutcomes;
    std::vector<TCall> FCalls;
};

}  // namespace monitor::testing
