/*
 * Gives storage tests a private place on disk and control over what the program sees there. A
 * ProfileFolder owns a scratch directory, points a fake environment into it and builds a
 * Windows-style data folder on top, so tests can plant files and inspect results without touching
 * the user's profile. Disk faults can be added later by rebuilding the data folder around a fault
 * object that the test keeps hold of.
 */
#include "tests/storage/test_folder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "storage/utf8.h"
#include "tests/support/scratch_folder.h"

namespace boxvane::testing {

namespace fs = std::filesystem;

TempDir::TempDir() : path_(makeScratchFolder("boxvane-store-test-")) {}

// Uses the overload that reports through an error code, because an exception leaving a destructor
// would end the test program.
TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::optional<std::string> FakeEnvironment::variable(std::string_view name) const {
  auto it = variables.find(std::string(name));
  // A variable set to an empty string counts as not set.
  if (it == variables.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

bool FakeEnvironment::directoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(storage::pathFromUtf8(path), ec);
}

// The environment is filled before the data folder is built from it. Both paths lie under the
// scratch root, so they go away with it.
ProfileFolder::ProfileFolder() {
  env->variables["USERPROFILE"] = (root.path() / "profile").string();
  env->cwd = (root.path() / "cwd").string();
  folder = std::make_shared<storage::DataFolder>(AppPlatform::windows, env);
}

// Replaces the data folder object, while files already on disk stay. A pointer copied from the old
// one still leads to a folder without these faults, so call this before handing the folder out.
std::shared_ptr<ScriptedFaults> ProfileFolder::withFaults() {
  auto faults = std::make_shared<ScriptedFaults>();
  folder = std::make_shared<storage::DataFolder>(AppPlatform::windows, env, faults);
  return faults;
}

void ScriptedFaults::denyReading(const std::string& fileName) {
  std::lock_guard lock(mutex_);
  denied_.insert(fileName);
}

// Grants as much as still fits and subtracts it in one atomic step. With 10 bytes left, two
// requests for 7 get 7 and then 3, and later ones get 0.
std::size_t ScriptedFaults::acceptWrite(std::size_t wanted) const {
  long long left = spaceLeft_.load();
  for (;;) {
    if (left == kUnlimited) return wanted;
    const auto taken = std::min<long long>(left, static_cast<long long>(wanted));
    // On failure the exchange loads the current value into left, so the next round works out its
    // share from fresh numbers.
    if (spaceLeft_.compare_exchange_weak(left, left - taken)) return static_cast<std::size_t>(taken);
  }
}

bool ScriptedFaults::readDenied(const fs::path& file) const {
  std::lock_guard lock(mutex_);
  // Compares the bare file name, so a denied name applies in any folder.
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
  // With the error code, a data folder that does not exist yet gives an empty list instead of an
  // exception. The order of the names is unspecified.
  for (const auto& entry : fs::directory_iterator(dataDir(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Tells a file that cannot be opened, which gives nothing, from an empty one, which gives an empty
// string. Binary mode keeps line endings unchanged.
std::optional<std::string> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeWholeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Splits the instant into whole seconds and leftover microseconds, then into a day and a time of
// day. For example, 90061000005 gives 90061 seconds, which is 2 January 1970, 01:01:01, with
// microsecond 5.
LocalDateTime FixedClock::nowLocal() const {
  using namespace std::chrono;
  const sys_seconds at{seconds(epochMicros_ / 1000000)};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  LocalDateTime local;
  local.year = static_cast<int>(date.year());
  local.month = static_cast<int>(static_cast<unsigned>(date.month()));
  local.day = static_cast<int>(static_cast<unsigned>(date.day()));
  local.hour = static_cast<int>(time.hours().count());
  local.minute = static_cast<int>(time.minutes().count());
  local.second = static_cast<int>(time.seconds().count());
  local.microsecond = static_cast<int>(epochMicros_ % 1000000);
  return local;
}

}  // namespace boxvane::testing
