/*
 * Routes the first argument to a subcommand and maps whatever is thrown on the way to an exit
 * code. Subcommands get the remaining arguments and signal failure by throwing, so one catch chain
 * decides how it is reported.
 */
#include "cli/boxvane_command.h"

#include <exception>
#include <new>
#include <ostream>

#include "cli/import_command.h"
#include "cli/plan_command.h"
#include "cli/presets_command.h"
#include "model/json_text.h"

namespace boxvane::cli {
namespace {

const char* const kHelp =
    "usage: boxvane <command> [options]\n"
    "\n"
    "Container loading plans from the command line.\n"
    "\n"
    "commands:\n"
    "  plan       compute the answer to a job message (boxvane plan --help)\n"
    "  presets    list the built-in container types as JSON\n"
    "  import     read a cargo list from xlsx or CSV (boxvane import --help)\n"
    "\n"
    "  -h, --help   show this help\n";

int dispatch(std::span<const std::string> args, CliIo& io) {
  if (args.empty()) {
    // Without a command the help goes to err with the usage code, which keeps out empty; help that
    // was asked for goes to out and succeeds.
    io.err << kHelp;
    return kExitUsage;
  }
  const std::string& command = args.front();
  const auto rest = args.subspan(1);
  if (command == "-h" || command == "--help" || command == "help") {
    io.out << kHelp;
    return kExitOk;
  }
  if (command == "plan") return runPlanCommand(rest, io);
  if (command == "presets") return runPresetsCommand(rest, io);
  if (command == "import") return runImportCommand(rest, io);
  throw CliFailure("unknown command '" + command + "' (try boxvane --help)", kExitUsage);
}

void reportError(std::ostream& err, const std::string& message) {
  // One line, even when a message carries a line break.
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  err << "error: " << line << "\n" << std::flush;
}

}  // namespace

int runBoxvane(std::span<const std::string> args, CliIo& io) {
  // The order of the handlers matters: CliFailure and std::bad_alloc derive from std::exception,
  // whose handler would otherwise take them and lose the failure's own exit code.
  try {
    return dispatch(args, io);
  } catch (const CliFailure& e) {
    reportError(io.err, e.what());
    return e.exitCode();
  } catch (const engine::SearchStopped&) {
    // A stop the user asked for is not an error, so it gets no "error: " prefix.
    io.err << "stopped: no answer written\n" << std::flush;
    return kExitStopped;
  } catch (const std::bad_alloc&) {
    reportError(io.err, "out of memory");
  } catch (const std::exception& e) {
    reportError(io.err, json::plainMessage(e));
  } catch (...) {
    reportError(io.err, "unexpected failure");
  }
  // The three handlers without an exit code of their own end here.
  return kExitFailure;
}

}  // namespace boxvane::cli
