#include "tests/storage/test_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace boxvane::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = "/tmp/boxvane-store-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::optional<std::string> FakeEnvironment::variable(std::string_view name) const {
  auto it = variables.find(std::string(name));
  if (it == variables.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

bool FakeEnvironment::directoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

ProfileFolder::ProfileFolder() {
  env->variables["USERPROFILE"] = (root.path() / "profile").string();
  env->cwd = (root.path() / "cwd").string();
  folder = std::make_shared<storage::DataFolder>(AppPlatform::windows, env);
}

std::shared_ptr<ScriptedFaults> ProfileFolder::withFaults() {
  auto faults = std::make_shared<ScriptedFaults>();
  folder = std::make_shared<storage::DataFolder>(AppPlatform::windows, env, faults);
  return faults;
}

void ScriptedFaults::denyReading(const std::string& fileName) {
  std::lock_guard lock(mutex_);
  denied_.insert(fileName);
}

std::size_t ScriptedFaults::acceptWrite(std::size_t wanted) const {
  long long left = spaceLeft_.load();
  for (;;) {
    if (left == kUnlimited) return wanted;
    const auto taken = std::min<long long>(left, static_cast<long long>(wanted));
    if (spaceLeft_.compare_exchange_weak(left, left - taken)) return static_cast<std::size_t>(taken);
  }
}

bool ScriptedFaults::readDenied(const fs::path& file) const {
  std::lock_guard lock(mutex_);
  return denied_.count(file.filename().string()) > 0;
}

void ProfileFolder::put(const std::string& name, const std::string& text) const {
  fs::create_directories(dataDir());
  writeWholeFile(file(name), text);
}

std::optional<std::string> ProfileFolder::get(const std::string& name) const {
  return readWholeFile(file(name));
}

std::vector<std::string> ProfileFolder::filesStartingWith(const std::string& prefix) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dataDir(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

std::optional<std::string> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeWholeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

LocalDateTime FixedClock::nowLocal() const {
  const std::int64_t seconds = epochMicros_ / 1000000;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  LocalDateTime local;
  local.year = tm.tm_year + 1900;
  local.month = tm.tm_mon + 1;
  local.day = tm.tm_mday;
  local.hour = tm.tm_hour;
  local.minute = tm.tm_min;
  local.second = tm.tm_sec;
  local.microsecond = static_cast<int>(epochMicros_ % 1000000);
  return local;
}

}  // namespace boxvane::testing
