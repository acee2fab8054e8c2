#pragma once
// The streams a command runs against, so tests can drive the command in
// process and read what it wrote, and the failure a command reports.

#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/search_progress.h"

namespace boxvane::cli {

struct CliIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // draw the progress line on err
  // Set by Ctrl-C: the computation ends at its next check and nothing is written.
  engine::CancelToken cancel{};
};

// Exit codes of the command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;    // bad input, or a file that cannot be read or written
inline constexpr int kExitUsage = 2;      // unknown subcommand or option
inline constexpr int kExitStopped = 130;  // stopped by Ctrl-C, as shells report SIGINT

// Reported by the command as one line "error: " + what().
class CliFailure : public std::runtime_error {
 public:
  explicit CliFailure(const std::string& what, int exitCode = kExitFailure)
      : std::runtime_error(what), exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

}  // namespace boxvane::cli
