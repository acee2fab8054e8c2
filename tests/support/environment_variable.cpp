/*
 * Reads and sets environment variables with UTF-8 strings on every platform, and restores a
 * variable at the end of a scope. A missing variable is an empty optional in both directions, so a
 * value read earlier can be passed back to recreate the exact state, including absence.
 */
#include "tests/support/environment_variable.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace boxvane::testing {
namespace {

#if defined(_WIN32)
std::wstring wide(const std::string& utf8) {
  // Going through u8string makes path treat the bytes as UTF-8 instead of the system's narrow
  // encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::string utf8(const wchar_t* text) {
  const std::u8string bytes = std::filesystem::path(text).u8string();
  return std::string(bytes.begin(), bytes.end());
}
#endif

}  // namespace

std::optional<std::string> environmentVariable(const std::string& name) {
#if defined(_WIN32)
  const wchar_t* value = _wgetenv(wide(name).c_str());
  if (value == nullptr) return std::nullopt;
  return utf8(value);
#else
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  // Copied at once, because a later change to the environment may invalidate the pointer.
  return std::string(value);
#endif
}

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
#if defined(_WIN32)
  // An empty value removes the variable on Windows.
  const int failed = _wputenv_s(wide(name).c_str(), value ? wide(*value).c_str() : L"");
#else
  const int failed = value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
#endif
  if (failed != 0) throw std::runtime_error("cannot set the environment variable " + name);
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(environmentVariable(name_)) {
  setEnvironmentVariable(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  try {
    // An empty previous_ removes the variable again.
    setEnvironmentVariable(name_, previous_);
  } catch (...) {
    // Nothing sensible to do in a destructor; the next test sets its own.
  }
}

}  // namespace boxvane::testing
