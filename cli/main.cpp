// The boxvane command's entry.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/boxvane_command.h"
#if defined(BOXVANE_WITH_REPORT)
#include "cli/qt_report_writer.h"
#endif

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool stderrIsTerminal() {
#if defined(_WIN32)
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    boxvane::cli::CliIo io{
        .in = std::cin, .out = std::cout, .err = std::cerr, .errIsTerminal = stderrIsTerminal()};
#if defined(BOXVANE_WITH_REPORT)
    io.writeReport = boxvane::cli::qtReportWriter();
#endif
    return boxvane::cli::runBoxvane(args, io);
  } catch (...) {
    // runBoxvane reports its own failures; this only guards the set-up.
    std::fputs("error: unexpected failure\n", stderr);
    return 1;
  }
}
