#pragma once
// Starting another program without a shell, so no character of an argument
// is ever interpreted. Replaced in tests to see what would be started.

#include <string>
#include <vector>

namespace boxvane::exports {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts program with the arguments, each handed over as one argument
  // exactly as given, and waits for it to end. True when it started and
  // ended successfully.
  //
  // POSIX: program is looked up on PATH and spawned directly.
  // Windows: program (a program, document or folder) is opened by the shell
  // with ShellExecuteW, which returns once the handler has been started.
  virtual bool run(const std::string& program,
                   const std::vector<std::string>& arguments) const = 0;
};

// The launcher of this system.
const ProcessLauncher& systemLauncher();

}  // namespace boxvane::exports
