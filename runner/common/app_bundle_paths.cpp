/*
 * Joins the bundle's file names to a folder and presents the result as the plain C struct the
 * engine takes. The folder is used as given: "data" with '/' yields "data/app.so".
 */
#include "runner/common/app_bundle_paths.h"

namespace boxvane::runner {

AppBundlePaths bundlePathsIn(const std::string& folder, char separator) {
  AppBundlePaths paths;
  paths.assetsPath = folder + separator + kAssetBundleFolder;
  paths.icuDataPath = folder + separator + kIcuDataFile;
  paths.appLibraryPath = folder + separator + kAppLibraryFile;
  return paths;
}

BoxvaneEngineProperties engineProperties(const AppBundlePaths& paths,
                                         std::vector<const char*>& argumentStore) {
  // A store used before would otherwise pass its old arguments on as well.
  argumentStore.clear();
  for (const std::string& argument : paths.entryArguments) {
    argumentStore.push_back(argument.c_str());
  }
  BoxvaneEngineProperties properties{};
  properties.assets_path = paths.assetsPath.c_str();
  properties.icu_data_path = paths.icuDataPath.c_str();
  properties.app_library_path = paths.appLibraryPath.c_str();
  properties.entry_point = paths.entryPoint.empty() ? nullptr : paths.entryPoint.c_str();
  properties.entry_argument_count = static_cast<int>(argumentStore.size());
  // Taken only once the store is full, because adding to it can move its array.
  properties.entry_arguments = argumentStore.data();
  return properties;
}

}  // namespace boxvane::runner
