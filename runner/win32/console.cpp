/*
 * Tries the parent's console first; failing that, and with a debugger present, opens a new one,
 * redirects stdout and stderr to it and then resynchronises the streams. A null `resyncLibrary` is
 * skipped.
 */
#include "runner/win32/console.h"

#include <windows.h>
#include <io.h>

#include <cstdio>
#include <iostream>

namespace boxvane::runner {

void attachOrOpenConsole(void (*resyncLibrary)()) {
  if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent()) return;
  AllocConsole();
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
  if (resyncLibrary) resyncLibrary();
}

}  // namespace boxvane::runner
