/*
 * Writes a new file through a Win32 handle, flushes it and moves it into place. A NewFile is
 * constructed, appended to and finished in that order; its first error is kept in failure_, and if
 * the file was already open it is closed and deleted. replaceWith() then moves the closed file
 * over its target, waiting out short-lived holds by other programs. Error codes become UTF-8 text
 * through describe().
 */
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
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence the
  // cast and the LocalFree below. When there is no text for the code, the number itself is shown.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length)
                                                      : L"error " + std::to_wstring(error);
  if (buffer != nullptr) LocalFree(buffer);
  // System messages end in a full stop and a line break; cutting them lets the path follow in
  // brackets on the same line.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  return utf8FromPath(fs::path(text)) + " (" + utf8FromPath(path) + ")";
}

bool heldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_LOCK_VIOLATION;
}

// The pause comes before every attempt but the first, so ten attempts wait 9 x 100 = 900 ms in
// total.
constexpr int kReplaceAttempts = 10;
constexpr DWORD kReplacePauseMs = 100;

}  // namespace

NewFile::NewFile(const fs::path& path, const DiskFaults* faults, const fs::path& shown)
    : path_(path), shown_(shown), faults_(faults), handle_(-1) {
  // CREATE_NEW fails when the path exists, leaving open_ false so that nothing is deleted later.
  // Share mode 0 keeps others from opening the file until it is closed.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    failure_ = describe(GetLastError(), shown_);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  open_ = true;
}

NewFile::~NewFile() {
  if (!finished_) abandon();
}

void NewFile::abandon() {
  if (!open_) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  DeleteFileW(path_.c_str());
  open_ = false;
}

std::optional<std::string> NewFile::append(std::string_view bytes) {
  if (failure_) return failure_;
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::size_t taken = faults_ != nullptr ? faults_->acceptWrite(left) : left;
    // WriteFile takes a 32-bit count, and an uncapped 4 GiB would be cast to 0. Larger content
    // goes out in rounds of at most 1 GiB.
    if (taken > 0x40000000u) taken = 0x40000000u;
    DWORD written = 0;
    if (taken == 0) {
      failure_ = describe(ERROR_DISK_FULL, shown_);
    } else if (!WriteFile(file, data, static_cast<DWORD>(taken), &written, nullptr)) {
      failure_ = describe(GetLastError(), shown_);
    } else if (written == 0) {
      failure_ = describe(ERROR_WRITE_FAULT, shown_);
    }
    if (failure_) {
      abandon();
      return failure_;
    }
    data += written;
    left -= written;
  }
  return std::nullopt;
}

std::optional<std::string> NewFile::finish() {
  if (failure_) return failure_;
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  if (!FlushFileBuffers(file)) {
    failure_ = describe(GetLastError(), shown_);
    abandon();
    return failure_;
  }
  // Cleared first so that the destructor does not close the handle again; a failed close deletes
  // the file here instead.
  open_ = false;
  if (!CloseHandle(file)) {
    failure_ = describe(GetLastError(), shown_);
    DeleteFileW(path_.c_str());
    return failure_;
  }
  finished_ = true;
  return std::nullopt;
}

std::optional<std::string> writeNewFile(const fs::path& path, std::string_view bytes,
                                        const DiskFaults* faults, const fs::path& shown) {
  NewFile file(path, faults, shown);
  if (auto failure = file.append(bytes)) return failure;
  return file.finish();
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
    // Errors that waiting cannot cure, such as a missing folder, end the loop at once; otherwise
    // the last attempt's error is reported.
    if (!heldByAnother(error)) break;
  }
  return describe(error, to);
}

// The move is written through; NTFS orders it after the data.
void syncFolder(const fs::path&) {}

int processId() { return _getpid(); }

}  // namespace boxvane::storage::file_io
