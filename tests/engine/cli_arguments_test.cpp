// The command's arguments from the UTF-16 command line of Windows.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/utf8_arguments.h"

namespace boxvane::cli {
namespace {

struct ArgumentsCase {
  const char* what;
  std::vector<std::u16string> argv;  // program path first
  // One entry per argument after the program path, so positions hold even where an argument is
  // empty or fails to convert.
  std::vector<std::string> values;
  // Index into argv with the program at 0, which lets 0 mean that everything converted; the bad
  // arguments at 2 and 3 give 2.
  std::size_t unconvertible;
};

TEST(Utf8Arguments, SkipsTheProgramAndConvertsEachArgument) {
  // A high surrogate with no low one after it has no UTF-8 form; the valid "a" before it is
  // dropped too, leaving "".
  const std::u16string loneHigh{u'a', 0xD83D};
  const ArgumentsCase cases[] = {
      {"program only", {u"boxvane.exe"}, {}, 0},
      {"empty split", {}, {}, 0},
      {"a job file named in Chinese with a space",
       {u"C:\\tools\\boxvane.exe", u"plan", u"\u88c5\u7bb1 \u4efb\u52a1.json"},
       {"plan", "\xe8\xa3\x85\xe7\xae\xb1 \xe4\xbb\xbb\xe5\x8a\xa1.json"},
       0},
      {"an empty argument keeps its place", {u"boxvane", u"", u"-o"}, {"", "-o"}, 0},
      {"the first unpaired surrogate is named",
       {u"boxvane", u"plan", loneHigh, loneHigh},
       {"plan", "", ""},
       2},
  };
  for (const ArgumentsCase& c : cases) {
    // The views borrow the strings in cases, which outlive the call.
    const std::vector<std::u16string_view> argv(c.argv.begin(), c.argv.end());
    const Utf8Arguments args = utf8Arguments(argv);
    EXPECT_EQ(args.values, c.values) << c.what;
    EXPECT_EQ(args.unconvertible, c.unconvertible) << c.what;
  }
}

}  // namespace
}  // namespace boxvane::cli
