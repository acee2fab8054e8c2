/*
 * Reads the colour mode from the current user's registry and passes it to the window manager as a
 * window attribute. It can be called again whenever the colours change.
 */
#include "runner/win32/title_bar.h"

#include <dwmapi.h>

#include <optional>

#include "runner/common/title_bar_theme.h"

// Older SDKs, mingw's among them, lack the name of attribute 20.
#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace boxvane::runner {
namespace {

std::optional<uint32_t> appsUseLightTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // The type filter makes a value that is not a DWORD fail like a missing one, which yields none.
  const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue,
                                      RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

}  // namespace

void applyTitleBarTheme(HWND window) {
  const std::optional<bool> dark = darkTitleBar(appsUseLightTheme());
  if (!dark) return;
  // The attribute is read as a four-byte BOOL, so a one-byte bool must be widened first.
  const BOOL enable = *dark ? TRUE : FALSE;
  DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &enable, sizeof(enable));
}

}  // namespace boxvane::runner
