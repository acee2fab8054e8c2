/*
 * Writes the built-in container types to the output stream as one JSON array, in the order
 * builtInPresets() gives them. Arguments are read left to right before any JSON is built, so help
 * or a bad argument ends the command first.
 */
#include "cli/presets_command.h"

#include <ostream>

#include "model/container_spec.h"

namespace boxvane::cli {

const char* const kPresetsHelp =
    "usage: boxvane presets [--pretty]\n"
    "\n"
    "Writes the built-in container types as a JSON array of container objects.\n"
    "\n"
    "  --pretty          indent by two spaces\n"
    "  -h, --help        show this help\n";

int runPresetsCommand(std::span<const std::string> args, CliIo& io) {
  bool pretty = false;
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      io.out << kPresetsHelp;
      return kExitOk;
    }
    if (arg != "--pretty") throw CliFailure("presets: unknown argument '" + arg + "'", kExitUsage);
    pretty = true;
  }
  Json list = Json::array();
  for (const auto& spec : builtInPresets()) list.push_back(toJson(spec));
  io.out << (pretty ? list.dump(2) : list.dump()) << "\n" << std::flush;
  // The flush above pushes buffered text out, so a failed write shows in the stream's state here
  // instead of ending in kExitOk.
  if (!io.out) throw CliFailure("cannot write to standard output");
  return kExitOk;
}

}  // namespace boxvane::cli
