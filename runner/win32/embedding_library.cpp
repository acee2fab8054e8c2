/*
 * Builds the library's full path from the running program's folder, loads it and fills the
 * function table by name. Failures come back as a message for the caller to print.
 */
#include "runner/win32/embedding_library.h"

#include <windows.h>

#include <vector>

#include "runner/common/app_bundle_paths.h"
#include "runner/win32/utf8.h"

namespace boxvane::runner {
namespace {

std::wstring executableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), buffer.size());
    if (length == 0) return L".";
    // A truncated path returns the full buffer size, so only a smaller length means it fitted. The
    // buffer doubles from 260 to 520 to 1040 until it does.
    if (length < buffer.size()) break;
    buffer.resize(buffer.size() * 2);
  }
  std::wstring path(buffer.data());
  const size_t slash = path.find_last_of(L"\\/");
  // "C:\Apps\x.exe" gives "C:\Apps", without the trailing separator that the caller adds.
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

}  // namespace

std::optional<EmbeddingApi> loadEmbeddingLibrary(std::string& error) {
  const std::wstring path = executableFolder() + L"\\" + utf8ToWide(kDataFolder) + L"\\" +
                            utf8ToWide(kAppLibraryFile);
  // The altered search path finds the DLLs that app.so needs beside it.
  HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library) {
    error = "Cannot load data\\app.so (error " + std::to_string(GetLastError()) + ").";
    return std::nullopt;
  }
  EmbeddingApi api;
  std::string missing;
  // Wraps GetProcAddress so that the shared resolver sees plain pointers on both platforms.
  const auto lookup = [library](const char* symbol) {
    return reinterpret_cast<void*>(GetProcAddress(library, symbol));
  };
  if (!resolveEmbeddingApi(lookup, api, missing)) {
    error = "data\\app.so has no " + missing + ".";
    // On success the handle is deliberately not freed, because the pointers in `api` lead into the
    // library.
    FreeLibrary(library);
    return std::nullopt;
  }
  return api;
}

}  // namespace boxvane::runner
