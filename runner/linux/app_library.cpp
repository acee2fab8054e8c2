/*
 * Finds the folder the program was started from and turns a shared library into a filled function
 * table, handing failures back as text.
 */
#include "runner/linux/app_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace boxvane::runner {

std::string executableFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link falls back to the current directory.
  if (error) return ".";
  return program.parent_path().string();
}

std::optional<EmbeddingApi> loadAppLibrary(const std::string& path, std::string& error) {
  // RTLD_NOW makes unresolved functions fail here, with a reason to report, rather than at their
  // first call.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    error = reason ? reason : "cannot load " + path;
    return std::nullopt;
  }
  EmbeddingApi api;
  std::string missing;
  if (!resolveEmbeddingApi([library](const char* symbol) { return dlsym(library, symbol); }, api,
                           missing)) {
    error = path + " has no " + missing;
    // Nothing from the library has been handed out yet, so it can be unloaded on this path.
    dlclose(library);
    return std::nullopt;
  }
  return api;
}

}  // namespace boxvane::runner
