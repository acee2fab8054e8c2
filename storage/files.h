#pragma once
// The data folder and whole-file reads and writes inside it. Every call
// resolves (and creates) the folder anew; nothing is cached.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/app_platform.h"
#include "model/json.h"
#include "storage/disk_faults.h"

namespace boxvane::storage {

struct WriteResult {
  bool ok = false;
  std::string path;     // full path, when ok
  std::string message;  // "写入失败：<reason>", when not ok
  std::string reason;   // the failure's own description, when not ok
};

inline constexpr std::string_view kWriteFailedPrefix = "写入失败：";
inline constexpr std::string_view kWebStorageUnavailable = "浏览器本地存储不可用";

// What the data folder rule asks of the system; replaced in tests.
class Environment {
 public:
  virtual ~Environment() = default;
  // Unset and empty both give nothing.
  virtual std::optional<std::string> variable(std::string_view name) const = 0;
  virtual std::string currentDirectory() const = 0;
  virtual bool directoryExists(const std::string& path) const = 0;
  // The host's documents path on the mobile platforms; nothing on error.
  virtual std::optional<std::string> hostDocumentsPath() const = 0;
};

// The real process environment.
std::shared_ptr<const Environment> processEnvironment();

// What became of reading one file. `unreadable` is a file that exists but
// could not be read whole or is not valid UTF-8.
enum class ReadStatus { missing, unreadable, ok };

struct FileRead {
  ReadStatus status = ReadStatus::missing;
  std::string text;  // when ok
  // The bytes could be read whole (ok, or unreadable only for not being
  // UTF-8), so a copy of them can be kept.
  bool readWhole = false;
};

class DataFolder {
 public:
  // `faults` is the tests' seam; the program runs without.
  DataFolder(AppPlatform platform, std::shared_ptr<const Environment> environment,
             std::shared_ptr<const DiskFaults> faults = nullptr);
  // The running platform and the process environment.
  static DataFolder forThisProcess();

  AppPlatform platform() const { return platform_; }

  // Full path of the data folder ("<base>/Boxvane"), created with its parents
  // when missing; nothing when it cannot be created (or on the web).
  std::optional<std::string> dataFolderPath() const;
  // The folder's path without creating it (for display); empty on the web.
  std::string dataFolderDisplayPath() const;

  std::optional<std::string> readText(std::string_view name) const;
  // Nothing for a missing, empty, unparseable or non-object file.
  std::optional<Json> readJsonObject(std::string_view name) const;
  // Like readText, but tells a missing file from an unreadable one.
  FileRead readFile(std::string_view name) const;
  // Written to a temporary file in the same folder, flushed, synced and
  // renamed over the target, so a cut-off write never truncates the file.
  WriteResult writeText(std::string_view name, std::string_view text) const;
  WriteResult writeBytes(std::string_view name, std::string_view bytes) const;
  // The same for content made while it is written, too large to hold whole:
  // `write` puts it on the stream it is given. An exception from `write`
  // goes on to the caller, with the target as it was.
  WriteResult writeStreamed(std::string_view name,
                            const std::function<void(std::ostream&)>& write) const;

  // Copies the file `name` aside as "<name>.unreadable-YYYYMMDD-HHMMSS"
  // (local time, never replacing an earlier copy), so content that could not
  // be taken over is not lost when the file is next rewritten. The copy is
  // read back and must match the file byte for byte; a copy cut short (a
  // full disk) or differing is removed again. Gives the copy's full path, or
  // nothing when the file is missing, cannot be read whole or the copy failed.
  std::optional<std::string> keepUnreadableCopy(std::string_view name) const;

  // Removes what interrupted writes of this program left in the data folder
  // (its own temporary-name pattern only).
  void removeLeftoverTemporaryFiles() const;

 private:
  struct Resolved {
    std::optional<std::string> path;  // the data folder, created when missing
    std::string failure;              // why there is none
  };
  Resolved resolve() const;
  // Resolves the target of a write of `name` and hands it to `replace`,
  // which gives the failure's description or nothing.
  WriteResult writeWith(
      std::string_view name,
      const std::function<std::optional<std::string>(const std::filesystem::path&)>& replace) const;
  std::optional<std::string> fileInFolder(std::string_view name) const;

  // The whole content of `path` as it is on disk, or nothing when it is
  // missing (`missing` set) or cannot be read whole.
  std::optional<std::string> readBytes(const std::filesystem::path& path, bool& missing) const;

  AppPlatform platform_;
  std::shared_ptr<const Environment> environment_;
  std::shared_ptr<const DiskFaults> faults_;
};

// True for a bare file name: not empty, no path separator, not "." or "..".
// Anything else could reach outside the data folder.
bool isPlainFileName(std::string_view name);

}  // namespace boxvane::storage
