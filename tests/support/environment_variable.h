#pragma once
// Setting the process's environment in tests: setenv does not exist on
// Windows, and there the wide environment is the one that keeps UTF-8 text.

#include <optional>
#include <string>

namespace boxvane::testing {

std::optional<std::string> environmentVariable(const std::string& name);
// Nothing unsets the variable.
void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

// Sets a variable for the life of the object and then restores it.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace boxvane::testing
