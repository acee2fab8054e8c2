#include "screens/widgets/app_toolkit.h"

#include <QApplication>

#include "screens/widgets/qt_translations.h"
#include "screens/widgets/theme.h"
#include "screens/widgets/wheel_guard.h"

namespace boxvane::screens {

void prepareToolkit(QApplication& app) {
  applyAppFonts(app);
  WheelGuard::install();
  // Missing translations leave Qt's English texts; the app still starts.
  installQtTranslations(app);
}

}  // namespace boxvane::screens
