#pragma once
// Helpers shared by the storage, usage and store tests: a scratch directory
// in the temporary folder, a fake environment pointing into it, a fixed
// clock, and plain whole-file access for looking at what the program wrote.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/clock.h"
#include "storage/files.h"

namespace boxvane::testing {

// A fresh directory in the temporary folder, removed with everything in it
// on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class FakeEnvironment final : public storage::Environment {
 public:
  std::map<std::string, std::string> variables;
  std::string cwd;
  std::optional<std::string> hostDocuments;

  std::optional<std::string> variable(std::string_view name) const override;
  std::string currentDirectory() const override { return cwd; }
  bool directoryExists(const std::string& path) const override;
  std::optional<std::string> hostDocumentsPath() const override { return hostDocuments; }
};

// Disk faults a test switches on and off: a disk that takes only so many
// more bytes, and files that may not be read.
class ScriptedFaults final : public storage::DiskFaults {
 public:
  static constexpr long long kUnlimited = -1;
  // Bytes the disk still takes; each write uses them up.
  void setSpaceLeft(long long bytes) { spaceLeft_ = bytes; }
  void denyReading(const std::string& fileName);

  std::size_t acceptWrite(std::size_t wanted) const override;
  bool readDenied(const std::filesystem::path& file) const override;

 private:
  mutable std::atomic<long long> spaceLeft_{kUnlimited};
  mutable std::mutex mutex_;
  std::set<std::string> denied_;
};

// A Windows-rule data folder at <root>/profile/Boxvane.
struct ProfileFolder {
  TempDir root;
  std::shared_ptr<FakeEnvironment> env = std::make_shared<FakeEnvironment>();
  std::shared_ptr<storage::DataFolder> folder;

  ProfileFolder();
  // The data folder from now on meets the faults it gives.
  std::shared_ptr<ScriptedFaults> withFaults();
  std::filesystem::path dataDir() const { return root.path() / "profile" / "Boxvane"; }
  std::filesystem::path file(const std::string& name) const { return dataDir() / name; }
  // Writes `text` into the data folder, creating it.
  void put(const std::string& name, const std::string& text) const;
  std::optional<std::string> get(const std::string& name) const;
  // Names of files in the data folder that start with `prefix`.
  std::vector<std::string> filesStartingWith(const std::string& prefix) const;
};

std::optional<std::string> readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& bytes);

// A clock standing still at a given instant, in UTC as its local time.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::int64_t epochMicros) : epochMicros_(epochMicros) {}
  void set(std::int64_t epochMicros) { epochMicros_ = epochMicros; }
  LocalDateTime nowLocal() const override;
  std::int64_t epochMicros() const override { return epochMicros_; }
  std::int64_t monotonicMicros() const override { return epochMicros_; }

 private:
  std::int64_t epochMicros_;
};

}  // namespace boxvane::testing
