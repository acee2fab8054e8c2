// A build without cargo import (no libzip or expat) still knows the command.

#include "cli/import_command.h"

namespace boxvane::cli {

const char* const kImportHelp = "boxvane import: not part of this build\n";

int runImportCommand(std::span<const std::string>, CliIo&) {
  throw CliFailure("import: this build has no cargo import (built without libzip and expat)");
}

}  // namespace boxvane::cli
