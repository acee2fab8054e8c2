/*
 * Builds the root window around the shell and keeps the application's theme in step with two
 * sources, the store's theme mode and the desktop's preference. Store notifications and desktop
 * theme changes both end in applyThemeMode(), which works out light or dark afresh and restyles
 * only when the answer differs.
 */
#include "screens/shell/app_root.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include "screens/shell/file_notice_presenter.h"
#include "screens/shell/main_shell.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {

bool showsDark(storage::ThemeMode mode, bool systemPrefersDark) {
  switch (mode) {
    case storage::ThemeMode::light: return false;
    case storage::ThemeMode::dark: return true;
    case storage::ThemeMode::system: break;
  }
  return systemPrefersDark;
}

AppRoot::AppRoot(store::AppStore& store, PageIndex& page, const SystemTheme& system,
                 ShellPages pages, ShellTiming timing, QWidget* parent)
    : QWidget(parent), store_(store), system_(system) {
  setObjectName(QStringLiteral("appRoot"));
  setWindowTitle(QStringLiteral("Tovrel Boxvane"));
  setMinimumSize(360, 480);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  shell_ = new MainShell(page, std::move(pages), std::move(timing), this);
  column->addWidget(shell_);
  // No pointer is kept: the presenter makes itself a child of the shell and is deleted with it.
  new FileNoticePresenter(store_, shell_);
  applyThemeMode();
  subscription_ = store_.subscribe([this] { applyThemeMode(); });
}

void AppRoot::applyThemeMode() {
  const bool dark = showsDark(store_.themeMode(), system_.prefersDark());
  // Restyling the whole application is skipped when nothing changes. themed_ lets the first call
  // through: a light start gives dark == dark_ == false and would otherwise apply no theme.
  if (themed_ && dark == dark_) return;
  themed_ = true;
  dark_ = dark;
  // The whole application, so dialogs and tooltips follow too.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    applyTheme(*app, dark);
  }
}

void AppRoot::changeEvent(QEvent* event) {
  // The desktop switched between light and dark.
  if (event->type() == QEvent::ThemeChange) applyThemeMode();
  QWidget::changeEvent(event);
}

}  // namespace boxvane::screens
