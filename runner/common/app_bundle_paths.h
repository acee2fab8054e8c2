#pragma once
// Where the engine finds the app: the asset folder, the ICU data file and
// the app library, all inside the folder "data" beside the program.

#include <string>
#include <vector>

#include "runner/app_embedding.h"

namespace boxvane::runner {

inline constexpr const char* kDataFolder = "data";
// The app's asset files are its fonts.
inline constexpr const char* kAssetBundleFolder = "fonts";
inline constexpr const char* kIcuDataFile = "icudtl.dat";
inline constexpr const char* kAppLibraryFile = "app.so";

struct AppBundlePaths {
  std::string assetsPath;
  std::string icuDataPath;
  std::string appLibraryPath;
  std::string entryPoint;  // empty: the default entry point
  std::vector<std::string> entryArguments;
};

// `separator` is the platform's: '\\' on Windows, '/' elsewhere.
AppBundlePaths bundlePathsIn(const std::string& folder, char separator);

// The interface's view of `paths`; it points into `paths` and `argumentStore`,
// which must outlive it.
BoxvaneEngineProperties engineProperties(const AppBundlePaths& paths,
                                         std::vector<const char*>& argumentStore);

}  // namespace boxvane::runner
