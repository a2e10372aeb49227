/*
 * Pins the exact JSON text of JsonString, ReplyJson and ExceptionJson: string escaping to plain
 * ASCII, the members and values of a fresh client's reply line, and the shape of an exception
 * line.
 */
#include "echo/json_text.h"
#include "echo/reply_json.h"
#include "icmp/icmp_client.h"
#include "netstack/exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct TJsonCase {
    std::string Text;
    std::string Json;
};

// Shown by name in test listings, not as the raw bytes of the strings.
void PrintTo(const TJsonCase& testCase, std::ostream* out) { *out << testCase.Json; }

class JsonStringTest : public ::testing::TestWithParam<TJsonCase> {};

TEST_P(JsonStringTest, EscapesToPlainAscii) { EXPECT_EQ(echo::JsonString(GetParam().Text), GetParam().Json); }

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(TJsonCase{"", "\"\""}, TJsonCase{"Echo", "\"Echo\""}, TJsonCase{"a\"b\\c/", "\"a\\\"b\\\\c/\""},
                      TJsonCase{std::string("\r\n\t\0\x1F\x7F", 6), "\"\\u000D\\u000A\\u0009\\u0000\\u001F\\u007F\""},
                      // Latin-1 characters of ReplyData, held as UTF-8.
                      TJsonCase{"\xC2\x80\xC3\xBF", "\"\\u0080\\u00FF\""},
                      TJsonCase{"\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\\u20AC\\uD83D\\uDE00\""},
                      // A byte outside any UTF-8 sequence stands for itself.
                      TJsonCase{"a\xFF"
                                "b\xC3",
                                "\"a\\u00FFb\\u00C3\""}));

TEST(ReplyJsonTest, KeysInOrderOnAFreshClient) {
    const icmp::TIcmpClient client;
    // A client that has never pinged still reports rsEcho with zeros and empty strings, its
    // members in exactly this order.
    EXPECT_EQ(echo::ReplyJson(client),
              "{\"BytesReceived\":0,\"FromIpAddress\":\"\",\"ToIpAddress\":\"\",\"MsgType\":0,\"MsgCode\":0,"
              "\"SequenceId\":0,\"MsRoundTripTime\":0,\"TimeToLive\":0,\"ReplyStatusType\":\"rsEcho\","
              "\"PacketNumber\":0,\"HostName\":\"\",\"Msg\":\"\",\"RedirectTo\":\"\",\"ReplyData\":\"\","
              "\"wSeqNo\":3489}");
}

TEST(ReplyJsonTest, ExceptionLineNamesTheClassWithoutNamespace) {
    // The type name appears without its netstack:: prefix.
    EXPECT_EQ(echo::ExceptionJson(netstack::ENotAllBytesSent(), 12),
              "{\"exception\":\"ENotAllBytesSent\",\"message\":\"Not all bytes sent.\",\"wSeqNo\":12}");
    const std::string line = echo::ExceptionJson(netstack::ESocketError(EPERM), 3489);
    // rfind at position 0 tests for a prefix, so only the start of the socket error message is
    // fixed.
    EXPECT_EQ(line.rfind("{\"exception\":\"ESocketError\",\"message\":\"Socket Error # 1\\u000D\\u000A", 0), 0u)
        << line;
}

}  // namespace
