#pragma once
// `boxvane import FILE [--sheet N] [--map field=column ...]`: reads a cargo
// list from an xlsx or CSV file and writes the box types as the cargo
// library file holds them, the rows it could not take as errors per row.

#include <span>
#include <string>

#include "cli/cli_io.h"

namespace boxvane::cli {

extern const char* const kImportHelp;

// Exit code when the file was read but some rows were skipped: the records
// of the others are still written.
inline constexpr int kExitRowsSkipped = 3;

// Throws CliFailure.
int runImportCommand(std::span<const std::string> args, CliIo& io);

}  // namespace boxvane::cli
