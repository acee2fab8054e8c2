/*
 * Checks which base folder resolveBaseFolder picks for a platform, given a fake environment. A
 * table holds the variables, the host's answer and the expected folder as short names; the test
 * hangs them under a fresh scratch root for each row and compares whole paths. A last test leaves
 * the environment bare and expects no folder.
 */
#include "storage/base_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/storage/test_folder.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;
using testing::FakeEnvironment;
using testing::TempDir;

// Paths in the table are relative to a scratch root; "" in `expected` means
// the rule yields no base folder at all.
struct BaseCase {
  const char* label;
  AppPlatform platform;
  std::map<std::string, std::string> variables;
  bool documentsExists;  // <root>/home/Documents is a directory
  // No value leaves the fake's hostDocuments at its default, while "" sets an empty answer; the
  // ios and android rows expect both to end at cwd.
  std::optional<std::string> host;
  const char* expected;
};

const BaseCase kBaseCases[] = {
    {"windows profile, no Documents appended",
     AppPlatform::windows,
     {{"USERPROFILE", "profile"}, {"HOME", "home"}},
     true,
     {},
     "profile"},
    {"windows empty profile falls to cwd",
     AppPlatform::windows,
     {{"USERPROFILE", ""}, {"HOME", "home"}},
     true,
     {},
     "cwd"},
    {"windows unset profile falls to cwd",
     AppPlatform::windows,
     {{"HOME", "home"}},
     true,
     {},
     "cwd"},
    {"macOS home documents, existing or not",
     AppPlatform::macOS,
     {{"HOME", "home"}},
     false,
     {},
     "home/Documents"},
    {"macOS empty home falls to cwd", AppPlatform::macOS, {{"HOME", ""}}, false, {}, "cwd"},
    {"linux XDG documents first",
     AppPlatform::linux,
     {{"XDG_DOCUMENTS_DIR", "xdg"}, {"HOME", "home"}},
     true,
     {},
     "xdg"},
    {"linux empty XDG, home documents exists",
     AppPlatform::linux,
     {{"XDG_DOCUMENTS_DIR", ""}, {"HOME", "home"}},
     true,
     {},
     "home/Documents"},
    {"linux home without documents", AppPlatform::linux, {{"HOME", "home"}}, false, {}, "home"},
    {"linux nothing set falls to cwd", AppPlatform::linux, {}, false, {}, "cwd"},
    {"android host answer", AppPlatform::android, {{"HOME", "home"}}, true, "host", "host"},
    {"android empty host answer skips desktop rules",
     AppPlatform::android,
     {{"HOME", "home"}, {"USERPROFILE", "profile"}},
     true,
     "",
     "cwd"},
    {"ios host error", AppPlatform::ios, {{"HOME", "home"}}, true, std::nullopt, "cwd"},
    {"web has no file system", AppPlatform::web, {{"USERPROFILE", "profile"}}, true, "host", ""},
};

TEST(BaseFolder, FollowsTheRuleOfEachPlatform) {
  for (const auto& c : kBaseCases) {
    SCOPED_TRACE(c.label);
    TempDir root;
    FakeEnvironment env;
    for (const auto& [name, value] : c.variables) {
      // An empty value stays empty: joined to the root it would become a real path, and the rows
      // on empty variables would no longer test the fall to cwd.
      env.variables[name] = value.empty() ? "" : (root.path() / value).string();
    }
    env.cwd = (root.path() / "cwd").string();
    if (c.host) env.hostDocuments = c.host->empty() ? "" : (root.path() / *c.host).string();
    // Only home/Documents is made here, so profile, xdg, host and cwd are expected as answers
    // although this test never creates them.
    if (c.documentsExists) fs::create_directories(root.path() / "home" / "Documents");

    const auto base = resolveBaseFolder(c.platform, env);
    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(base.has_value());
    } else {
      // Ends the test before the dereference below when no folder came back.
      ASSERT_TRUE(base.has_value());
      EXPECT_EQ(fs::path(*base), root.path() / c.expected);
    }
  }
}

TEST(BaseFolder, NothingWhenEvenTheCurrentDirectoryIsUnknown) {
  FakeEnvironment env;
  EXPECT_FALSE(resolveBaseFolder(AppPlatform::windows, env).has_value());
}

}  // namespace
}  // namespace boxvane::storage
