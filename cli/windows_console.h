#pragma once
// The standard streams of boxvane.exe for the length of one run: binary, so
// that the answer and every "error: " line end in "\n" exactly as on the
// other platforms, and a console shows the UTF-8 text as UTF-8.

namespace boxvane::cli {

class WindowsConsole {
 public:
  WindowsConsole();
  // Gives the console back its code page.
  ~WindowsConsole();
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

 private:
  unsigned previousOutputCodePage_ = 0;
};

}  // namespace boxvane::cli
