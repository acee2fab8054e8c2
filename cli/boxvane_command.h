#pragma once
// The `boxvane` command: picks the subcommand and turns every failure into
// one "error: " line and a non-zero exit code.

#include <span>
#include <string>

#include "cli/cli_io.h"

namespace boxvane::cli {

// args without the program name. Never throws.
int runBoxvane(std::span<const std::string> args, CliIo& io);

}  // namespace boxvane::cli
