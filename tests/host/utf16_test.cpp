// UTF-8 <-> UTF-16: well-formed text both ways unchanged, ill-formed pieces
// each one U+FFFD with the text around them kept.
#include <gtest/gtest.h>

#include <string>

#include "host/utf16.h"

namespace mewlo::host {
namespace {

struct Utf16Case {
  std::string name;
  std::string utf8;
  std::u16string utf16;
};

class WellFormed : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(WellFormed, ConvertsBothWaysUnchanged) {
  const Utf16Case& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

// The byte strings are spelled out, so that the table does not lean on the
// compiler's own conversion of the u"" literals it is checked against.
INSTANTIATE_TEST_SUITE_P(
    Utf16, WellFormed,
    ::testing::Values(Utf16Case{"empty", "", u""},
                      Utf16Case{"ascii", "C:/mewlo/animations/blink", u"C:/mewlo/animations/blink"},
                      Utf16Case{"nul_kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf16Case{"two_bytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},           // été
                      Utf16Case{"cjk", "\xE6\x9D\x8E\xE9\x9B\xB7", u"\u674E\u96F7"},           // 李雷
                      Utf16Case{"caption", "Mewlo PC\xE7\x89\x88", u"Mewlo PC\u7248"},          // PC版
                      Utf16Case{"four_bytes", "\xF0\x9F\x90\xB1!", std::u16string{0xD83D, 0xDC31, u'!'}},
                      Utf16Case{"last_code_point", "\xF4\x8F\xBF\xBF", std::u16string{0xDBFF, 0xDFFF}},
                      Utf16Case{"edges_of_each_length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80",
                                std::u16string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0xD800, 0xDC00}}),
    [](const auto& test) { return test.param.name; });

class IllFormedUtf8 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(IllFormedUtf8, BecomesReplacementCharactersAndKeepsTheRest) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Utf16, IllFormedUtf8,
    ::testing::Values(Utf16Case{"stray_continuation", "a\x80" "b", u"a\uFFFDb"},
                      Utf16Case{"lead_that_starts_nothing", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf16Case{"cut_off_at_the_end", "\xE6\x9D\xE6\x9D", u"\uFFFD\uFFFD"},
                      Utf16Case{"cut_off_before_ascii", "\xF0\x9F\x90" "a", u"\uFFFDa"},
                      Utf16Case{"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf16Case{"overlong_three_bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      Utf16Case{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf16Case{"above_the_last_code_point", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf16Case{"cut_off_then_cjk", "\xE6\xE6\x9D\x8E", u"\uFFFD\u674E"}),
    [](const auto& test) { return test.param.name; });

TEST(Utf16, AnUnpairedSurrogateBecomesAReplacementCharacterAndTheRestIsKept) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {std::u16string{u'a', 0xD83D}, "a\xEF\xBF\xBD"},                         // high one at the end
      {std::u16string{0xDC31, u'b'}, "\xEF\xBF\xBD" "b"},                      // low one alone
      {std::u16string{0xD83D, 0xD83D, 0xDC31}, "\xEF\xBF\xBD\xF0\x9F\x90\xB1"},  // high, then a whole pair
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

}  // namespace
}  // namespace mewlo::host
