/*
 * Checks how ParseEchoOptions turns argument lists into TEchoOptions: the defaults a bare host
 * gets, every option mixed with the host in any order, --help and the -- separator, and a table of
 * command lines that must throw EUsageError.
 */
#include "echo/echo_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using echo::EUsageError;
using echo::ParseEchoOptions;
using echo::TEchoOptions;
using netstack::TIPVersion;

namespace {

TEST(EchoOptionsTest, DefaultsAndTheProbeText) {
    const TEchoOptions options = ParseEchoOptions({"10.77.1.2"});
    EXPECT_EQ(options.Host, "10.77.1.2");
    EXPECT_EQ(options.IPVersion, TIPVersion::IPv4);
    EXPECT_EQ(options.Count, 1);
    EXPECT_EQ(options.IntervalMs, 1000);
    EXPECT_EQ(options.TimeoutMs, 5000);
    EXPECT_EQ(options.PacketSize, 32);
    EXPECT_EQ(options.FirstSequence, 0);
    // The default probe text is built from the host, so it changes with Host.
    EXPECT_EQ(options.Data, " -t 10.77.1.2" + std::string(255, ' '));
    EXPECT_FALSE(options.Help);
}

TEST(EchoOptionsTest, EveryOptionInAnyOrder) {
    // Edge values that are accepted: interval 0, a negative -s, sequence 65535 at the top of its
    // range, and an empty --data that replaces the host-based text.
    const TEchoOptions options = ParseEchoOptions(
        {"-c", "3", "host.test", "-6", "-i", "0", "-t", "300", "-s", "-5", "--seq", "65535", "--data", ""});
    EXPECT_EQ(options.Host, "host.test");
    EXPECT_EQ(options.IPVersion, TIPVersion::IPv6);
    EXPECT_EQ(options.Count, 3);
    EXPECT_EQ(options.IntervalMs, 0);
    EXPECT_EQ(options.TimeoutMs, 300);
    EXPECT_EQ(options.PacketSize, -5);
    EXPECT_EQ(options.FirstSequence, 65535);
    EXPECT_EQ(options.Data, "");
}

TEST(EchoOptionsTest, HelpNeedsNoHostAndDoubleDashEndsOptions) {
    // --help alone is enough; no host is required with it.
    EXPECT_TRUE(ParseEchoOptions({"--help"}).Help);
    // After --, an argument starting with a dash is taken as the host.
    EXPECT_EQ(ParseEchoOptions({"--", "-odd-host"}).Host, "-odd-host");
}

class EchoUsageErrorTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(EchoUsageErrorTest, IsRefused) { EXPECT_THROW(ParseEchoOptions(GetParam()), EUsageError); }

// In order: no host, two hosts, an unknown option, an option without its value, count 0, a number
// with trailing text, a negative interval, an empty timeout, a sequence one past 65535, and a
// timeout too large to fit.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, EchoUsageErrorTest,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"a", "b"},
                      std::vector<std::string>{"-x", "host"}, std::vector<std::string>{"host", "-c"},
                      std::vector<std::string>{"-c", "0", "host"}, std::vector<std::string>{"-c", "2x", "host"},
                      std::vector<std::string>{"-i", "-1", "host"}, std::vector<std::string>{"-t", "", "host"},
                      std::vector<std::string>{"--seq", "65536", "host"},
                      std::vector<std::string>{"-t", "99999999999", "host"}));

}  // namespace
