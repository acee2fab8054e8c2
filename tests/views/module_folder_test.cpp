// The folder the loader took this code from: the test program's own, since
// it links the views statically.

#include "views/module_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace boxvane::views {
namespace {

TEST(ThisModuleFolder, IsTheFolderOfTheProgramHoldingTheCode) {
  const std::filesystem::path folder = thisModuleFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.is_absolute()) << folder;
  std::error_code error;
  EXPECT_TRUE(std::filesystem::equivalent(folder, BOXVANE_TEST_PROGRAM_DIR, error))
      << folder << " " << error.message();
}

}  // namespace
}  // namespace boxvane::views
