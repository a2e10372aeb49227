#include "netstack/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

using netstack::TBytes;

namespace {

struct TEncodingCase {
    const char* Name;
    std::string Text;
    TBytes Ascii;
    TBytes Latin1;
};

// Shown by name in test listings, not as the raw bytes of the record.
void PrintTo(const TEncodingCase& testCase, std::ostream* out) { *out << testCase.Name; }

class TextEncodingTest : public ::testing::TestWithParam<TEncodingCase> {};

TEST_P(TextEncodingTest, EachCodeUnitBecomesOneByteOrQuestionMark) {
    const TEncodingCase& c = GetParam();
    EXPECT_EQ(netstack::TASCIIEncoding().GetBytes(c.Text), c.Ascii);
    EXPECT_EQ(netstack::TLatin1Encoding().GetBytes(c.Text), c.Latin1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextEncodingTest,
    ::testing::Values(TEncodingCase{"Empty", "", {}, {}},
                      TEncodingCase{"PlainAscii", "ab -t", {'a', 'b', ' ', '-', 't'}, {'a', 'b', ' ', '-', 't'}},
                      TEncodingCase{
                          "ControlAndDelete", std::string("\0\x1F\x7F", 3), {0x00, 0x1F, 0x7F}, {0x00, 0x1F, 0x7F}},
                      // U+00E9 and U+00FF: Latin-1 keeps them, ASCII does not.
                      TEncodingCase{"Latin1Letters", "\xC3\xA9\xC3\xBF", {'?', '?'}, {0xE9, 0xFF}},
                      // U+0100 is the first code unit beyond Latin-1; the euro sign is U+20AC.
                      TEncodingCase{"BeyondLatin1", "\xC4\x80\xE2\x82\xAC", {'?', '?'}, {'?', '?'}},
                      // U+1F600 is a surrogate pair in UTF-16: two code units, two '?'.
                      TEncodingCase{"BeyondBmp", "x\xF0\x9F\x98\x80y", {'x', '?', '?', 'y'}, {'x', '?', '?', 'y'}},
                      // A stray continuation byte, a lead byte cut short, an overlong '/'
                      // and an encoded surrogate: one '?' for every byte.
                      TEncodingCase{"InvalidUtf8",
                                    "\x80"
                                    "a\xC3"
                                    "b\xC0\xAF\xED\xA0\x80",
                                    {'?', 'a', '?', 'b', '?', '?', '?', '?', '?'},
                                    {'?', 'a', '?', 'b', '?', '?', '?', '?', '?'}},
                      TEncodingCase{"TruncatedAtEnd", "a\xE2\x82", {'a', '?', '?'}, {'a', '?', '?'}}),
    [](const ::testing::TestParamInfo<TEncodingCase>& testCase) { return testCase.param.Name; });

TEST(TextEncodingTest, DefaultIsAscii) {
    EXPECT_EQ(netstack::DefaultTextEncoding().GetBytes("\xC3\xA9"
                                                       "a"),
              (TBytes{'?', 'a'}));
}

}  // namespace
