/*
 * Carries out the platform functions directly on Win32 and keeps no state between calls. Window
 * handles arrive as integers and monitors as void pointers, and both are cast back to their Win32
 * types here. A DPI lookup falls back in steps, from the monitor's own value to the system's and
 * then to 96, so the result is never zero.
 */
#include <windows.h>

#include <io.h>

#include <cstdio>
#include <iostream>

#include "screens/embedding/platform.h"

namespace boxvane::screens::platform {
namespace {

// GetDpiForMonitor lives in Shcore.dll, which Windows 7 lacks.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

// The screen's device context gives one DPI for the whole system, whatever the monitor.
uint32_t systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<uint32_t>(dpi) : 96;
}

}  // namespace

void* monitorFromPoint(int x, int y) {
  return MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
}

uint32_t dpiForMonitor(void* monitor) {
  if (!monitor) return 96;
  // Loaded at run time because a link-time import would stop the program from starting where the
  // DLL is absent. The function pointer is valid only while the DLL is loaded, so FreeLibrary()
  // comes after the call.
  HMODULE shcore = LoadLibraryW(L"Shcore.dll");
  if (!shcore) return systemDpi();
  auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
      reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT dpiX = 0;
  UINT dpiY = 0;
  const bool known = getDpi &&
                     SUCCEEDED(getDpi(static_cast<HMONITOR>(monitor), kEffectiveDpi, &dpiX, &dpiY));
  FreeLibrary(shcore);
  return known && dpiX > 0 ? dpiX : systemDpi();
}

bool handleTopLevelMessage(uintptr_t viewWindow, void*, uint32_t message, uintptr_t wparam,
                           intptr_t lparam, intptr_t*) {
  switch (message) {
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
    case WM_DISPLAYCHANGE:
    case WM_SYSCOLORCHANGE:
      // The view follows colour and display changes; the runner's window
      // still handles them itself.
      if (viewWindow) {
        // Sent rather than posted: the view has finished with the message before the runner goes
        // on, and a string that lparam points to, as with WM_SETTINGCHANGE, is still alive.
        SendMessageW(reinterpret_cast<HWND>(viewWindow), message, wparam, lparam);
      }
      return false;
    default:
      return false;
  }
}

bool prepareForEmbedding(uintptr_t viewWindow) {
  HWND window = reinterpret_cast<HWND>(viewWindow);
  if (!window) return false;
  // A child window has no frame and no popup style of its own.
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // Popup and child styles exclude each other, so the old bits go before WS_CHILD is set. Bits
  // outside these masks, such as WS_VISIBLE, stay as they were.
  style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_OVERLAPPEDWINDOW);
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  SetWindowLongPtrW(window, GWL_STYLE, style);
  return true;
}

bool paintedOnScreen(uintptr_t viewWindow) {
  // IsWindowVisible() also looks at the ancestors, so a shown child of a hidden parent counts as
  // not painted.
  return viewWindow && IsWindowVisible(reinterpret_cast<HWND>(viewWindow));
}

void resyncOutputStreams() {
  // The console arrived after this library's C runtime set up its streams.
  FILE* stream = nullptr;
  // Either number is negative when the stream has no usable target, and only then is it reopened
  // on the console. Output redirected to a file or pipe passes both tests and keeps its
  // destination.
  if (_fileno(stdout) < 0 || _get_osfhandle(_fileno(stdout)) < 0) {
    freopen_s(&stream, "CONOUT$", "w", stdout);
  }
  if (_fileno(stderr) < 0 || _get_osfhandle(_fileno(stderr)) < 0) {
    freopen_s(&stream, "CONOUT$", "w", stderr);
  }
  // Writes that failed before the console existed leave the streams in an error state, in which
  // they drop all further output until cleared.
  std::cout.clear();
  std::cerr.clear();
  std::ios::sync_with_stdio(true);
}

}  // namespace boxvane::screens::platform
