// The boxvane command's entry.

#include <csignal>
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

// Set by the first Ctrl-C; a lock-free atomic store is safe in a handler.
boxvane::engine::StopFlag interrupted;

extern "C" void onInterrupt(int) {
  interrupted.request();
  // A second Ctrl-C ends the program at once.
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::signal(SIGINT, onInterrupt);
    boxvane::cli::CliIo io{.in = std::cin,
                           .out = std::cout,
                           .err = std::cerr,
                           .errIsTerminal = stderrIsTerminal(),
                           .cancel = boxvane::engine::CancelToken(interrupted)};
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
