#pragma once
// The root window: title "Tovrel Boxvane", the light and dark themes and the
// store's theme mode (system follows the desktop), with MainShell as home.

#include <QWidget>

#include "screens/shell/shell_pages.h"
#include "screens/widgets/system_theme.h"
#include "store/app_store.h"

namespace boxvane::screens {

class MainShell;
class PageIndex;

// Whether a theme mode shows dark, given what the desktop asks for.
bool showsDark(storage::ThemeMode mode, bool systemPrefersDark);

class AppRoot : public QWidget {
  Q_OBJECT

 public:
  AppRoot(store::AppStore& store, PageIndex& page, const SystemTheme& system, ShellPages pages,
          ShellTiming timing = {}, QWidget* parent = nullptr);

  MainShell* shell() const { return shell_; }
  bool dark() const { return dark_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyThemeMode();

  store::AppStore& store_;
  const SystemTheme& system_;
  store::Subscription subscription_;
  MainShell* shell_;
  bool dark_ = false;
  bool themed_ = false;
};

}  // namespace boxvane::screens
