#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/windows_command_line.h"

namespace boxvane::exports {
namespace {

TEST(WindowsCommandLine, QuotesSoEachArgumentParsesBackUnchanged) {
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const Case cases[] = {
      {{}, ""},
      {{"plain"}, "plain"},
      {{""}, "\"\""},
      {{"C:\\Users\\李 雷\\Boxvane"}, "\"C:\\Users\\李 雷\\Boxvane\""},
      // A trailing backslash before the closing quote is doubled.
      {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},
      {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
      // Backslashes before a quote: each doubled, plus one for the quote.
      {{"a\\\"b"}, "\"a\\\\\\\"b\""},
      // Backslashes not before a quote stay as they are, unquoted.
      {{"a\\\\b"}, "a\\\\b"},
      {{"a&b|c^d%PATH%"}, "a&b|c^d%PATH%"},
      {{"/c", "two words"}, "/c \"two words\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(windowsCommandLine(c.arguments), c.line);
  }
}

}  // namespace
}  // namespace boxvane::exports
