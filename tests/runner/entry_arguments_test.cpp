/*
 * Checks that the program path is dropped from the command line and the other arguments reach the
 * engine as UTF-8, in number and order unchanged.
 */
#include "runner/common/entry_arguments.h"

#include <gtest/gtest.h>

#include "runner/common/utf16_to_utf8.h"

namespace boxvane::runner {
namespace {

using Strings = std::vector<std::string>;

const std::u16string kProgram = u"C:\\Program Files\\Tovrel\\cargrim.exe";
const std::u16string kQuoted = u"40 ft \u96c6\u88c5\u7bb1";  // one argument with spaces
// A high surrogate with no low one after it, which utf16ToUtf8 rejects.
const std::u16string kBroken{u'x', 0xD800};

struct ArgumentsCase {
  const char* what;
  // Views do not own their text; the constants above outlive the cases that point to them.
  std::vector<std::u16string_view> argv;
  Strings arguments;
};

TEST(EntryArguments, DropsTheProgramPathAndKeepsEachArgumentWhole) {
  const ArgumentsCase cases[] = {
      {"split failed", {}, {}},
      {"program only", {kProgram}, {}},
      {"quoted non-ASCII argument", {kProgram, kQuoted},
       {"40 ft \xe9\x9b\x86\xe8\xa3\x85\xe7\xae\xb1"}},
      {"unconvertible becomes empty, in its place", {kProgram, u"a", kBroken, u"b"},
       {"a", "", "b"}},
      {"an argument equal to the program path is kept", {kProgram, kProgram},
       {"C:\\Program Files\\Tovrel\\cargrim.exe"}},
  };
  for (const ArgumentsCase& c : cases) {
    // The converter is passed in as a function, here the real one.
    EXPECT_EQ(entryArguments(c.argv, utf16ToUtf8), c.arguments) << c.what;
  }
}

}  // namespace
}  // namespace boxvane::runner
