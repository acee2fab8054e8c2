#pragma once
// `boxvane presets [--pretty]`: the built-in container types as a JSON array.

#include <span>
#include <string>

#include "cli/cli_io.h"

namespace boxvane::cli {

extern const char* const kPresetsHelp;

// Throws CliFailure.
int runPresetsCommand(std::span<const std::string> args, CliIo& io);

}  // namespace boxvane::cli
