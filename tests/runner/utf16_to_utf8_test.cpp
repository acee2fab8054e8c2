/*
 * Checks the conversion of UTF-16 to UTF-8 at the edges of each encoded length and around
 * surrogates.
 */
#include "runner/common/utf16_to_utf8.h"

#include <gtest/gtest.h>

namespace boxvane::runner {
namespace {

struct ConversionCase {
  const char* what;
  std::u16string utf16;
  // Empty when the text must be rejected, which differs from an empty string, the valid result for
  // empty input.
  std::optional<std::string> utf8;
};

// A pair combines into one code point: 0xD83D and 0xDCE6 give 0x10000 + 0x3D x 0x400 + 0xE6 =
// 0x1F4E6, four bytes in UTF-8. One unpaired surrogate rejects the whole text, even with a valid
// pair after it.
TEST(Utf16ToUtf8, ConvertsValidTextAndRejectsUnpairedSurrogates) {
  const ConversionCase cases[] = {
      {"empty", u"", std::string()},
      {"ASCII", u"--mode", std::string("--mode")},
      {"two-byte", u"Gr\u00f6\u00dfe", std::string("Gr\xc3\xb6\xc3\x9f" "e")},
      {"three-byte CJK", u"\u96c6\u88c5\u7bb1",
       std::string("\xe9\x9b\x86\xe8\xa3\x85\xe7\xae\xb1")},
      {"edges of each length", std::u16string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF},
       std::string("\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf")},
      {"surrogate pair", u"\U0001F4E6", std::string("\xf0\x9f\x93\xa6")},
      {"highest code point", std::u16string{0xDBFF, 0xDFFF}, std::string("\xf4\x8f\xbf\xbf")},
      {"lone high surrogate at the end", std::u16string{u'a', 0xD83D}, std::nullopt},
      {"high surrogate before a letter", std::u16string{0xD83D, u'a'}, std::nullopt},
      {"lone low surrogate", std::u16string{u'a', 0xDCA6, u'b'}, std::nullopt},
      {"two high surrogates", std::u16string{0xD83D, 0xD83D, 0xDCE6}, std::nullopt},
  };
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
  }
}

}  // namespace
}  // namespace boxvane::runner
