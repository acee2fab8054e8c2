#pragma once
// The engine behind the embedding interface: the app's entry split in two.
// Creating it initialises the toolkit (so the runner can ask for screens and
// DPI before any window exists); running it fills the store from the data
// folder the way the app's entry does. The view controller runs it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include "screens/embedding/frame_watcher.h"
#include "screens/shell/qt_ui_executor.h"
#include "screens/widgets/system_theme.h"
#include "store/app_store.h"
#include "store/serial_executor.h"

namespace boxvane::screens {

struct EngineSettings {
  std::string assetsPath;
  std::string appLibraryPath;
  std::vector<std::string> arguments;  // without the program path
};

// A registrar is what a native plugin registers with; it lives as long as
// its engine.
struct PluginRegistrar {
  std::string pluginName;
};

class AppEngine {
 public:
  // None when the app library path names no file or a toolkit application
  // already exists in this process.
  static std::unique_ptr<AppEngine> create(const EngineSettings& settings);
  ~AppEngine();
  AppEngine(const AppEngine&) = delete;
  AppEngine& operator=(const AppEngine&) = delete;

  // Creates the store and starts its worker; idempotent.
  void run();
  bool running() const { return store_ != nullptr; }

  store::AppStore& store() { return *store_; }
  const SystemTheme& systemTheme() const { return *system_; }
  FrameWatcher& frames() { return frames_; }

  // None, with a message on stderr, while the engine is not running.
  PluginRegistrar* registrar(const std::string& pluginName);
  // Has the toolkit read the installed fonts again, and re-picks the app's.
  void reloadSystemFonts();

 private:
  explicit AppEngine(const EngineSettings& settings);
  void addAssetFonts();

  EngineSettings settings_;
  // QApplication keeps references to argc and argv for its whole life.
  std::vector<std::string> argumentStore_;
  std::vector<char*> argv_;
  int argc_ = 0;
  // Declared so that they go in reverse: the store first, then the io
  // thread finishes its writes, then the UI executor, the toolkit last.
  std::unique_ptr<QApplication> app_;
  std::optional<SystemTheme> system_;
  FrameWatcher frames_;
  std::unique_ptr<QtUiExecutor> ui_;
  std::unique_ptr<store::SerialExecutor> io_;
  std::unique_ptr<store::AppStore> store_;
  std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
};

}  // namespace boxvane::screens
