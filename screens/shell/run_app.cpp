#include "screens/shell/run_app.h"

#include <memory>

#include <QApplication>

#include "screens/shell/app_pages.h"
#include "screens/shell/app_root.h"
#include "screens/shell/page_index.h"
#include "screens/shell/qt_ui_executor.h"
#include "screens/widgets/app_toolkit.h"
#include "screens/widgets/system_theme.h"
#include "store/app_store.h"
#include "store/serial_executor.h"
#include "store/start_up.h"
#include "store/worker_compute_runner.h"

namespace boxvane::screens {

int runApp(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovrel Boxvane"));
  // Read before the app's own palette replaces the platform's.
  const SystemTheme system;
  prepareToolkit(app);

  // Declared in this order so that the store goes first, then the io thread
  // finishes its writes, then the UI executor.
  QtUiExecutor ui;
  store::SerialExecutor io;
  auto folder = std::make_shared<const storage::DataFolder>(storage::DataFolder::forThisProcess());
  store::AppStore store(folder, io, ui);
  store::installWorkerComputeRunner(store);

  PageIndex page;
  AppRoot root(store, page, system, appPages(store));
  root.resize(1280, 820);
  root.show();
  // The shell shows its progress indicator until the store is loaded.
  store::startUp(store);
  return app.exec();
}

}  // namespace boxvane::screens
