/*
 * Asks the system for the running program's file and resolves relative UTF-8 paths against its
 * folder; if that lookup fails the path is empty, and a relative path then comes back still
 * relative.
 */
#include "screens/embedding/executable_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <vector>

namespace boxvane::screens {

std::filesystem::path executablePath() {
#ifdef _WIN32
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), buffer.size());
    if (length == 0) return {};
    // A truncated name reports the full buffer size as its length, so only a smaller value means
    // the name fitted. Otherwise the buffer doubles, from 260 to 520 characters and on.
    if (length < buffer.size()) return std::filesystem::path(buffer.data());
    buffer.resize(buffer.size() * 2);
  }
#else
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
#endif
}

std::filesystem::path fromExecutableFolder(const std::string& utf8) {
  // Going through u8string makes the bytes be read as UTF-8; a plain string would be read in the
  // ANSI code page on Windows.
  const std::filesystem::path path(std::u8string(utf8.begin(), utf8.end()));
  if (path.is_absolute()) return path;
  return executablePath().parent_path() / path;
}

}  // namespace boxvane::screens
