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

#include "cli/utf8_arguments.h"
#include "cli/windows_console.h"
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

int run(const std::vector<std::string>& args) {
  try {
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
    return boxvane::cli::kExitFailure;
  }
}

}  // namespace

#if defined(_WIN32)
// The wide entry: the narrow argv would hold the arguments in the ANSI code
// page, which loses every character outside it.
int wmain(int argc, wchar_t** argv) {
  const boxvane::cli::WindowsConsole console;
  std::vector<std::u16string_view> wide;
  for (int i = 0; i < argc; ++i) {
    // UTF-16 is wchar_t's encoding on Windows.
    wide.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  }
  const boxvane::cli::Utf8Arguments args = boxvane::cli::utf8Arguments(wide);
  if (args.unconvertible != 0) {
    const std::string line =
        "error: argument " + std::to_string(args.unconvertible) + " is not valid UTF-16\n";
    std::fputs(line.c_str(), stderr);
    return boxvane::cli::kExitUsage;
  }
  return run(args.values);
}
#else
int main(int argc, char** argv) { return run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
