#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <process.h>

#include "storage/file_io.h"
#include "storage/utf8.h"

namespace boxvane::storage::file_io {
namespace {

namespace fs = std::filesystem;

// The system's text for `error`, as UTF-8, with the path concerned.
std::string describe(DWORD error, const fs::path& path) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length)
                                                      : L"error " + std::to_wstring(error);
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  return utf8FromPath(fs::path(text)) + " (" + utf8FromPath(path) + ")";
}

std::optional<std::string> fill(HANDLE file, const fs::path& path, std::string_view bytes,
                                const DiskFaults* faults) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::size_t taken = faults != nullptr ? faults->acceptWrite(left) : left;
    if (taken > 0x40000000u) taken = 0x40000000u;
    if (taken == 0) return describe(ERROR_DISK_FULL, path);
    DWORD written = 0;
    if (!WriteFile(file, data, static_cast<DWORD>(taken), &written, nullptr)) {
      return describe(GetLastError(), path);
    }
    if (written == 0) return describe(ERROR_WRITE_FAULT, path);
    data += written;
    left -= written;
  }
  if (!FlushFileBuffers(file)) return describe(GetLastError(), path);
  return std::nullopt;
}

bool heldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_LOCK_VIOLATION;
}

constexpr int kReplaceAttempts = 10;
constexpr DWORD kReplacePauseMs = 100;

}  // namespace

std::optional<std::string> writeNewFile(const fs::path& path, std::string_view bytes,
                                        const DiskFaults* faults, const fs::path& shown) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE) return describe(GetLastError(), shown);
  auto failure = fill(file, shown, bytes, faults);
  if (!CloseHandle(file) && !failure) failure = describe(GetLastError(), shown);
  if (failure) DeleteFileW(path.c_str());
  return failure;
}

std::optional<std::string> replaceWith(const fs::path& from, const fs::path& to) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    if (attempt > 0) Sleep(kReplacePauseMs);
    if (MoveFileExW(from.c_str(), to.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return std::nullopt;
    }
    error = GetLastError();
    if (!heldByAnother(error)) break;
  }
  return describe(error, to);
}

// The move is written through; NTFS orders it after the data.
void syncFolder(const fs::path&) {}

int processId() { return _getpid(); }

}  // namespace boxvane::storage::file_io
