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
  // exactly as given, and returns as soon as it runs: it never waits for the
  // program to end (a viewer may stay open for hours). True when it started.
  //
  // POSIX: program is looked up on PATH and spawned directly; its end is
  // collected by a thread of its own so it leaves no zombie behind.
  // Windows: program (a program, document or folder) is opened by the shell
  // with ShellExecuteW, on a thread with COM initialised apartment-threaded.
  virtual bool start(const std::string& program,
                     const std::vector<std::string>& arguments) const = 0;
};

// The launcher of this system; it lives as long as the process.
const ProcessLauncher& systemLauncher();

}  // namespace boxvane::exports
