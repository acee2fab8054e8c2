/*
 * Reports whether the desktop wants dark: Windows is asked through its registry on each call,
 * while elsewhere GTK_THEME is read first and the palette copied at construction decides the rest.
 */
#include "screens/widgets/system_theme.h"

#include <QGuiApplication>
#include <QSettings>

namespace boxvane::screens {

SystemTheme::SystemTheme() : platform_(QGuiApplication::palette()) {}

bool SystemTheme::paletteIsDark(const QPalette& platform) {
  // Light text on a darker window means dark; equal lightness counts as light.
  return platform.color(QPalette::Window).lightness() <
         platform.color(QPalette::WindowText).lightness();
}

bool SystemTheme::prefersDark() const {
#ifdef _WIN32
  const QSettings personalize(
      QStringLiteral(
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
      QSettings::NativeFormat);
  const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
  if (light.isValid()) return light.toInt() == 0;
  return false;
#else
  const QByteArray gtkTheme = qgetenv("GTK_THEME");
  if (gtkTheme.endsWith(":dark")) return true;
  return paletteIsDark(platform_);
#endif
}

}  // namespace boxvane::screens
