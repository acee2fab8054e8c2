#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "storage/files.h"
#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;

class ProcessEnvironment final : public Environment {
 public:
  std::optional<std::string> variable(std::string_view name) const override {
#if defined(_WIN32)
    // The wide form, so a profile path outside the ANSI code page survives.
    const std::wstring wide(name.begin(), name.end());
    const wchar_t* value = _wgetenv(wide.c_str());
    if (value == nullptr || *value == L'\0') return std::nullopt;
    return utf8FromPath(fs::path(value));
#else
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
#endif
  }

  std::string currentDirectory() const override {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : utf8FromPath(cwd);
  }

  bool directoryExists(const std::string& path) const override {
    std::error_code ec;
    return fs::is_directory(pathFromUtf8(path), ec);
  }

  // Only the mobile builds have a host to ask; none here.
  std::optional<std::string> hostDocumentsPath() const override { return std::nullopt; }
};

}  // namespace

std::shared_ptr<const Environment> processEnvironment() {
  return std::make_shared<const ProcessEnvironment>();
}

}  // namespace boxvane::storage
