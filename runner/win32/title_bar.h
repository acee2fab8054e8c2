#pragma once
// The top-level window's title bar in the desktop's app colour mode.

#include <windows.h>

namespace boxvane::runner {

// Reads "AppsUseLightTheme"; leaves the title bar alone when it is unreadable.
void applyTitleBarTheme(HWND window);

}  // namespace boxvane::runner
