/*
 * Checks what would be launched to open an exported file or the data folder, by comparing the
 * launches a RecordingLauncher collected with an expected list of programs and arguments. The
 * platform is passed in, so the rules for each system can be tested on any machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/open_with_system.h"
#include "storage/utf8.h"
#include "tests/export/recording_launcher.h"
#include "tests/export/test_folder.h"

namespace boxvane::exports {
namespace {

using testing::Launch;
using testing::RecordingLauncher;

// Every character a shell would act on.
const std::string kHostilePath =
    "/home/李 雷/Boxvane/装箱单 \"x\" 'y'; rm -rf ~ & echo $(id) `id` |cat >out *?.csv";

// An empty launch list means that nothing may be started. The leading-dash case expects
// "./-x.csv", which names the same file but cannot be read as an option. On Windows the path
// itself is the program and the argument list stays empty.
TEST(OpenWithSystem, HandsThePathOverAsOneUnchangedArgument) {
  struct Case {
    const char* name;
    AppPlatform platform;
    std::string path;
    std::vector<Launch> launches;
  };
  const Case cases[] = {
      {"linux", AppPlatform::linux, kHostilePath, {{"xdg-open", {kHostilePath}}}},
      {"macOS", AppPlatform::macOS, kHostilePath, {{"open", {kHostilePath}}}},
      // The shell opens the document itself; no cmd.exe reads the path.
      {"windows", AppPlatform::windows, "C:\\Users\\李 雷\\Boxvane\\a & b %x% ^.csv",
       {{"C:\\Users\\李 雷\\Boxvane\\a & b %x% ^.csv", {}}}},
      {"a leading dash is not taken as an option", AppPlatform::linux, "-x.csv",
       {{"xdg-open", {"./-x.csv"}}}},
      {"android opens nothing", AppPlatform::android, kHostilePath, {}},
      {"ios opens nothing", AppPlatform::ios, kHostilePath, {}},
      {"web opens nothing", AppPlatform::web, kHostilePath, {}},
      {"an empty path opens nothing", AppPlatform::linux, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case, so the list holds this case's launches alone.
    const RecordingLauncher launcher;
    openWithSystem(c.path, c.platform, launcher);
    EXPECT_EQ(launcher.launches, c.launches);
  }
}

TEST(OpenWithSystem, IgnoresAFailingCommand) {
  const RecordingLauncher failing(false);
  EXPECT_NO_THROW(openWithSystem("/tmp/a.csv", AppPlatform::linux, failing));
  // Exactly one launch: the command was tried, and its failure led to no second attempt.
  EXPECT_EQ(failing.launches.size(), 1u);
}

TEST(OpenDataFolder, OpensTheResolvedFolderOnDesktopsOnly) {
  const testing::ScratchDirectory scratch;
  // The base folder has a space and shell characters in its name, and they must reach the launcher
  // unchanged within the resolved path.
  const std::filesystem::path basePath = scratch.path() / u8"带 空格 & $(x)";
  const std::string base = storage::utf8FromPath(basePath);
  const std::string folder = storage::utf8FromPath(basePath / "Boxvane");
  struct Case {
    AppPlatform platform;
    std::vector<Launch> launches;
  };
  const Case cases[] = {
      {AppPlatform::linux, {{"xdg-open", {folder}}}},
      {AppPlatform::android, {}},
      {AppPlatform::web, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(info(c.platform).label);
    const RecordingLauncher launcher;
    openDataFolder(testing::folderAt(c.platform, base), launcher);
    EXPECT_EQ(launcher.launches, c.launches);
  }
}

}  // namespace
}  // namespace boxvane::exports
