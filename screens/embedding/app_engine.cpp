/*
 * Brings the application up in two steps. create checks its preconditions and builds the
 * QApplication with fonts and theme; run then adds the two executors and the store that works
 * through them. Until run has been called store() has nothing to return and registrar() gives
 * null. Teardown takes the same objects apart in the opposite order.
 */
#include "screens/embedding/app_engine.h"

#include <cstdio>
#include <filesystem>

#include <QDir>
#include <QFontDatabase>

#include "screens/embedding/executable_path.h"
#include "screens/widgets/app_toolkit.h"
#include "screens/widgets/theme.h"
#include "storage/files.h"
#include "store/worker_compute_runner.h"

namespace boxvane::screens {
namespace {

// The toolkit's argv[0]: it derives the application's folder from it.
std::string programName() {
  // u8string yields char8_t characters, so the UTF-8 bytes are copied one by one into a plain
  // string below.
  const std::u8string path = executablePath().u8string();
  if (path.empty()) return "cargrim";
  return std::string(path.begin(), path.end());
}

}  // namespace

std::unique_ptr<AppEngine> AppEngine::create(const EngineSettings& settings) {
  // Qt allows only one application object in a process.
  if (QCoreApplication::instance()) return nullptr;
  std::error_code error;
  // The overload with an error code returns false for a missing or unreadable path instead of
  // throwing.
  if (!std::filesystem::is_regular_file(fromExecutableFolder(settings.appLibraryPath), error)) {
    return nullptr;
  }
  // std::make_unique cannot reach the private constructor.
  return std::unique_ptr<AppEngine>(new AppEngine(settings));
}

AppEngine::AppEngine(const EngineSettings& settings) : settings_(settings) {
  argumentStore_.push_back(programName());
  argumentStore_.insert(argumentStore_.end(), settings.arguments.begin(), settings.arguments.end());
  // The pointers are taken only once argumentStore_ is complete. Adding a string later could
  // reallocate the vector and leave argv_ pointing at freed memory.
  for (std::string& argument : argumentStore_) argv_.push_back(argument.data());
  // The closing null that argv has by convention; argc_ does not count it.
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(argumentStore_.size());

  app_ = std::make_unique<QApplication>(argc_, argv_.data());
  QApplication::setApplicationName(QStringLiteral("Tovrel Boxvane"));
  // Read before the app's own palette replaces the platform's.
  system_.emplace();
  addAssetFonts();
  prepareToolkit(*app_);
}

AppEngine::~AppEngine() {
  // The store goes first because it was built on references to both executors.
  store_.reset();
  io_.reset();
  ui_.reset();
  frames_.watch(nullptr);
}

void AppEngine::run() {
  // running() tests store_, so a second call leaves the existing store and executors in place.
  if (running()) return;
  ui_ = std::make_unique<QtUiExecutor>();
  io_ = std::make_unique<store::SerialExecutor>();
  auto folder = std::make_shared<const storage::DataFolder>(storage::DataFolder::forThisProcess());
  store_ = std::make_unique<store::AppStore>(folder, *io_, *ui_);
  store::installWorkerComputeRunner(*store_);
}

PluginRegistrar* AppEngine::registrar(const std::string& pluginName) {
  if (!running()) {
    std::fputs("Cannot get plugin registrar on an engine that isn't running; call Run first.\n",
               stderr);
    return nullptr;
  }
  // The first request for a name creates its slot and later ones return the same registrar. Its
  // address stays fixed as the map grows.
  auto& slot = registrars_[pluginName];
  if (!slot) slot = std::make_unique<PluginRegistrar>(PluginRegistrar{pluginName});
  return slot.get();
}

void AppEngine::reloadSystemFonts() {
  // Dropping the application fonts makes Qt forget its font database and
  // enumerate the installed fonts again; the app's own fonts then go back.
  QFontDatabase::removeAllApplicationFonts();
  addAssetFonts();
  applyAppFonts(*app_);
}

void AppEngine::addAssetFonts() {
  const std::filesystem::path folder = fromExecutableFolder(settings_.assetsPath);
  // Passing the path as UTF-16 keeps folder names with non-ASCII characters intact.
  const QDir assets(QString::fromStdU16String(folder.u16string()));
  const QStringList fonts =
      assets.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
  // entryList returns bare file names, hence filePath. A folder that does not exist gives an empty
  // list, and no font is added.
  for (const QString& font : fonts) QFontDatabase::addApplicationFont(assets.filePath(font));
}

}  // namespace boxvane::screens
