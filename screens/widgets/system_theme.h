#pragma once
// Whether the desktop asks for dark: on Windows the "AppsUseLightTheme"
// registry value, elsewhere the lightness of the platform's own palette
// (read before the app installs its palette). Light when unknown.

#include <QPalette>

namespace boxvane::screens {

class SystemTheme {
 public:
  // Takes the platform palette now; construct before applyTheme().
  SystemTheme();
  bool prefersDark() const;

  // The rule alone, for the palette the platform reported.
  static bool paletteIsDark(const QPalette& platform);

 private:
  QPalette platform_;
};

}  // namespace boxvane::screens
