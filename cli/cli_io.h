#pragma once
// The streams a command runs against, so tests can drive the command in
// process and read what it wrote, and the failure a command reports.

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/search_progress.h"

namespace boxvane {
class PackingPlan;
}

namespace boxvane::cli {

// What `boxvane plan --report` asks of the report writer.
struct ReportRequest {
  std::string path;      // the PDF file to write (UTF-8)
  bool letter = false;   // Letter paper, else A4
  bool finerSteps = false;
  std::string modeName;  // the job's mode member name, "" when unknown
};

// Writes the report; throws CliFailure when it cannot. The report is drawn
// with Qt, so the command's core code reaches it only through this hook,
// which the program installs when it is built with Qt.
using ReportWriter = std::function<void(const PackingPlan& plan, const ReportRequest& request)>;

struct CliIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // draw the progress line on err
  ReportWriter writeReport{};  // none: --report is refused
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
