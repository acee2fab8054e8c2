#pragma once
// `boxvane plan [JOB.json | -] [-o ANSWER.json] [--pretty] [--geometry scan|index]
// [--threads N] [--effort N]`: runs a job message through the worker entry the app uses
// and writes its answer.

#include <span>
#include <string>

#include "cli/cli_io.h"

namespace boxvane::cli {

extern const char* const kPlanHelp;

// The line on standard error after a level-4 search that Ctrl-C stopped
// has written the best plan it had found.
inline constexpr const char* kStoppedEarly = "stopped early: the best plan found so far was written\n";

// Throws CliFailure.
int runPlanCommand(std::span<const std::string> args, CliIo& io);

}  // namespace boxvane::cli
