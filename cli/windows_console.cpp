#include "cli/windows_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace boxvane::cli {

WindowsConsole::WindowsConsole() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Only a console has a code page; a pipe or a file takes the bytes as
  // they are.
  if (_isatty(_fileno(stdout)) || _isatty(_fileno(stderr))) {
    previousOutputCodePage_ = GetConsoleOutputCP();
    if (previousOutputCodePage_ == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) {
      previousOutputCodePage_ = 0;
    }
  }
}

WindowsConsole::~WindowsConsole() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (previousOutputCodePage_ != 0) SetConsoleOutputCP(previousOutputCodePage_);
}

}  // namespace boxvane::cli
