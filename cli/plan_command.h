#pragma once
// `boxvane plan [JOB.json | -] [-o ANSWER.json] [--pretty] [--geometry scan|index]
// [--threads N] [--effort N]`: runs a job message through the worker entry the app uses
// and writes its answer.

#include <span>
#include <string>

#include "cli/cli_io.h"

namespace boxvane::cli {

extern const char* const kPlanHelp;

// Throws CliFailure.
int runPlanCommand(std::span<const std::string> args, CliIo& io);

}  // namespace boxvane::cli
