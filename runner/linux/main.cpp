// cargrim on Linux: loads data/app.so beside the program and runs the
// start-up sequence on its embedding interface.

#include <cstdio>
#include <string>
#include <vector>

#include "runner/common/app_bundle_paths.h"
#include "runner/linux/app_library.h"
#include "runner/linux/start_up.h"

int main(int argc, char** argv) {
  using namespace boxvane::runner;
  const std::string library = executableFolder() + '/' + kDataFolder + '/' + kAppLibraryFile;
  std::string error;
  const auto api = loadAppLibrary(library, error);
  if (!api) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // The program path stays behind; Linux arguments are already UTF-8.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return runStartUp(*api, std::move(arguments), StartUpOptions{});
}
