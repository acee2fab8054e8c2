/*
 * Checks how the runner's data folder becomes file paths, and how those paths are handed to the
 * engine as C strings. bundlePathsIn builds the paths with a given separator, and engineProperties
 * then turns them and the entry arguments into pointers.
 */
#include "runner/common/app_bundle_paths.h"

#include <gtest/gtest.h>

namespace boxvane::runner {
namespace {

TEST(AppBundlePaths, NamesTheFilesInsideTheDataFolder) {
  struct Case {
    char separator;
    const char* assets;
    const char* icu;
    const char* library;
  };
  const Case cases[] = {
      {'\\', "data\\fonts", "data\\icudtl.dat", "data\\app.so"},
      {'/', "data/fonts", "data/icudtl.dat", "data/app.so"},
  };
  for (const Case& c : cases) {
    const AppBundlePaths paths = bundlePathsIn("data", c.separator);
    EXPECT_EQ(paths.assetsPath, c.assets);
    EXPECT_EQ(paths.icuDataPath, c.icu);
    EXPECT_EQ(paths.appLibraryPath, c.library);
    // No entry point is set by default; the next test expects that empty text to reach the engine
    // as a null pointer.
    EXPECT_TRUE(paths.entryPoint.empty());
  }
}

TEST(AppBundlePaths, EnginePropertiesPointAtThePathsAndEveryArgument) {
  AppBundlePaths paths = bundlePathsIn("data", '/');
  paths.entryArguments = {"a b", "", "\xc3\xbc"};
  // Declared out here so that it is still alive when properties.entry_arguments is read below.
  std::vector<const char*> store;
  const BoxvaneEngineProperties properties = engineProperties(paths, store);
  EXPECT_STREQ(properties.app_library_path, "data/app.so");
  EXPECT_STREQ(properties.assets_path, "data/fonts");
  EXPECT_STREQ(properties.icu_data_path, "data/icudtl.dat");
  EXPECT_EQ(properties.entry_point, nullptr);
  ASSERT_EQ(properties.entry_argument_count, 3);
  for (int i = 0; i < 3; ++i) {
    // The right side is a std::string, so this compares text, not addresses; the empty argument
    // must keep its place.
    EXPECT_EQ(properties.entry_arguments[i], paths.entryArguments[i]) << i;
  }
}

}  // namespace
}  // namespace boxvane::runner
