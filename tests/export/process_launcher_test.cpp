#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/process_launcher.h"
#include "tests/export/test_folder.h"

namespace boxvane::exports {
namespace {

#ifndef _WIN32
// If anything between us and the program were a shell, the name would be
// split, globbed or have its $(...) run; touch would then create other files.
TEST(SystemLauncher, PassesEachArgumentVerbatimWithoutAShell) {
  const testing::ScratchDirectory scratch;
  const std::string name = "a b \"q\" 'r'; touch injected & $(touch injected) `touch x` *.csv";
  const std::filesystem::path target = scratch.path() / name;
  ASSERT_TRUE(systemLauncher().run("touch", {target.string()}));
  EXPECT_TRUE(std::filesystem::exists(target));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(SystemLauncher, ReportsWhetherTheProgramRanAndSucceeded) {
  struct Case {
    const char* program;
    bool ok;
  };
  const Case cases[] = {
      {"true", true},
      {"false", false},
      {"boxvane-no-such-program", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(systemLauncher().run(c.program, {}), c.ok);
  }
}
#endif

}  // namespace
}  // namespace boxvane::exports
