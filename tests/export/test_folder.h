/*
 * Gives export tests a storage::DataFolder that writes where the test wants. ScratchDirectory
 * supplies a real directory, folderAt builds a DataFolder over a fake environment that points to
 * it, and readAll fetches the written bytes for comparison. The ScratchDirectory has to outlive
 * whatever writes into it, because its destructor deletes the whole tree.
 */
#pragma once
// A data folder under a fresh temporary directory, with a fake environment.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "storage/files.h"
#include "storage/utf8.h"
#include "tests/support/scratch_folder.h"

namespace boxvane::exports::testing {

class FakeEnvironment final : public storage::Environment {
 public:
  // The transparent std::less<> lets variable() search with a string_view without building a
  // string first.
  std::map<std::string, std::string, std::less<>> variables;
  std::string workingDirectory;
  std::optional<std::string> documents;

  std::optional<std::string> variable(std::string_view name) const override {
    const auto it = variables.find(name);
    // A variable set to the empty string counts as not set.
    if (it == variables.end() || it->second.empty()) return std::nullopt;
    return it->second;
  }
  std::string currentDirectory() const override { return workingDirectory; }
  bool directoryExists(const std::string& path) const override {
    // Asks the real disk. The error_code overload answers false where the other would throw.
    std::error_code error;
    return std::filesystem::is_directory(storage::pathFromUtf8(path), error);
  }
  std::optional<std::string> hostDocumentsPath() const override { return documents; }
};

// A scratch directory removed with the object.
class ScratchDirectory {
 public:
  ScratchDirectory() : path_(boxvane::testing::makeScratchFolder("boxvane_export_test_")) {}
  ~ScratchDirectory() {
    // Removal errors are dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the directory while the other object still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every platform's base folder rule pointed at `base`.
// `faults` is the disk the folder writes to, when not a perfect one.
inline storage::DataFolder folderAt(AppPlatform platform, const std::string& base,
                                    std::shared_ptr<const storage::DiskFaults> faults = nullptr) {
  auto environment = std::make_shared<FakeEnvironment>();
  environment->variables["XDG_DOCUMENTS_DIR"] = base;
  environment->variables["USERPROFILE"] = base;
  environment->variables["HOME"] = base;
  environment->workingDirectory = base;
  environment->documents = base;
  return storage::DataFolder(platform, environment, std::move(faults));
}

// Binary mode keeps \r\n as written on every platform. A file that cannot be opened reads as an
// empty string.
inline std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace boxvane::exports::testing
