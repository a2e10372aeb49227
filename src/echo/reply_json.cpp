/*
 * Builds the single-line JSON records that tarvolin-echo prints, one from a client's reply status
 * and one from an exception. TJsonObject gathers key:value pairs into a string that starts with
 * "{", and Line closes it. Keys and text values go through JsonString; numbers go through
 * std::to_string. The exception record names the class without its namespace.
 */
#include "echo/reply_json.h"

#include "echo/json_text.h"
#include "icmp/reply_status_types.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace echo {

namespace {

// Appends "key":value to an object under construction.
class TJsonObject {
public:
    TJsonObject& Text(const char* key, const std::string& value) { return Raw(key, JsonString(value)); }
    template <typename TNumber>
    TJsonObject& Number(const char* key, TNumber value) {
        return Raw(key, std::to_string(value));
    }
    std::string Line() const { return FText + "}"; }

private:
    TJsonObject& Raw(const char* key, const std::string& value) {
        // FText holds only "{" until the first pair is added, so a comma goes before every pair
        // except the first.
        FText += FText.size() > 1 ? "," : "";
        FText += JsonString(key) + ":" + value;
        return *this;
    }
    std::string FText = "{";
};

}  // namespace

std::string ReplyJson(const icmp::TCustomIcmpClient& client) {
    const icmp::TReplyStatus& status = client.ReplyStatus();
    return TJsonObject()
        .Number("BytesReceived", status.BytesReceived())
        .Text("FromIpAddress", status.FromIpAddress())
        .Text("ToIpAddress", status.ToIpAddress())
        .Number("MsgType", unsigned{status.MsgType()})
        .Number("MsgCode", unsigned{status.MsgCode()})
        .Number("SequenceId", unsigned{status.SequenceId()})
        .Number("MsRoundTripTime", status.MsRoundTripTime())
        .Number("TimeToLive", unsigned{status.TimeToLive()})
        .Text("ReplyStatusType", std::string(icmp::ReplyStatusTypeName(status.ReplyStatusType())))
        .Number("PacketNumber", status.PacketNumber())
        .Text("HostName", status.HostName())
        .Text("Msg", status.Msg())
        .Text("RedirectTo", status.RedirectTo())
        .Text("ReplyData", client.ReplyData())
        .Number("wSeqNo", unsigned{client.SeqNo()})
        .Line();
}

// Only three fields: the exception's class, its message and the sequence counter passed in.
std::string ExceptionJson(const std::exception& error, std::uint16_t seqNo) {
    return TJsonObject()
        .Text("exception", ExceptionClassName(error))
        .Text("message", error.what())
        .Number("wSeqNo", unsigned{seqNo})
        .Line();
}

std::string ExceptionClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the unique_ptr releases it with
    // std::free. On failure status is nonzero, and the mangled name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps only the part after the last "::", so netstack::ESocketError gives ESocketError.
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace echo
