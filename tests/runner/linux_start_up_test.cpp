// The Linux runner's start-up through the real app library, offscreen: the
// view is created hidden at the scaled size, shown on its first frame, and
// the program ends with 0 when the window closes, 1 when no view is made.

#include "runner/linux/start_up.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "runner/linux/app_library.h"

namespace boxvane::runner {
namespace {

// Loaded once, on first use, and shared by the tests of this process.
const EmbeddingApi& appLibrary() {
  static const EmbeddingApi api = [] {
    std::string error;
    auto loaded = loadAppLibrary(BOXVANE_APP_LIBRARY, error);
    if (!loaded) {
      ADD_FAILURE() << error;
      // Without the library there is nothing to return, and dereferencing the empty result would
      // be undefined, so the process stops once the reason is reported.
      std::abort();
    }
    return *loaded;
  }();
  return api;
}

// The view handle is the address of the window's QWidget, so the tests can ask Qt about it
// directly.
QWidget* widgetOf(BoxvaneViewRef view) { return reinterpret_cast<QWidget*>(view); }

class LinuxStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The app's data folder goes below HOME; keep it out of the real one.
    home_ = std::filesystem::path(::testing::TempDir()) /
            ("runner-home-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running at the same time apart.
    std::filesystem::create_directories(home_);
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    // An inherited scale factor would change the window's physical size.
    unsetenv("QT_SCALE_FACTOR");
  }
  void TearDown() override {
    unsetenv("QT_SCALE_FACTOR");
    std::filesystem::remove_all(home_);
  }

  std::filesystem::path home_;
};

struct ScaleCase {
  const char* scaleFactor;
  // The logical 1280 x 720 times the factor: at 1.25 that is 1600 x 900.
  QSize physicalSize;
};

TEST_F(LinuxStartUp, ShowsTheScaledWindowOnItsFirstFrameAndEndsWithZeroOnClose) {
  const ScaleCase cases[] = {
      {"1", {1280, 720}},
      {"1.25", {1600, 900}},
      {"1.5", {1920, 1080}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.scaleFactor);
    // Qt reads this when the application object is created, so it has to be set before runStartUp.
    setenv("QT_SCALE_FACTOR", c.scaleFactor, 1);
    int shownCount = 0;
    bool hiddenWhenCreated = false;
    bool visibleWhenShown = false;
    QSize physical;
    QString title;
    QStringList arguments;
    StartUpOptions options;
    options.dataFolder = BOXVANE_APP_DATA_DIR;
    options.created = [&](BoxvaneViewRef view) {
      hiddenWhenCreated = widgetOf(view)->isHidden();
      // Only when the first frame never comes: end the loop instead of hanging.
      QTimer::singleShot(10000, widgetOf(view), [] { QApplication::closeAllWindows(); });
    };
    options.shown = [&](BoxvaneViewRef view) {
      // What is checked later is copied out here, while the window and the application still
      // exist; both are gone once runStartUp returns.
      QWidget* window = widgetOf(view);
      ++shownCount;
      visibleWhenShown = window->isVisible();
      // Qt gives the size in device-independent pixels; the ratio turns it into physical ones.
      physical = window->size() * window->devicePixelRatioF();
      title = window->windowTitle();
      arguments = QCoreApplication::arguments();
      // The zero timer closes the window from the event loop, after this callback has returned.
      QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
    };
    // The spaces and the non-ASCII text show that one argument stays one and survives the
    // conversion.
    const std::string quoted = "40 ft \xe9\x9b\x86\xe8\xa3\x85\xe7\xae\xb1";
    const int code = runStartUp(appLibrary(), {quoted, "--x"}, options);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(shownCount, 1);
    EXPECT_TRUE(hiddenWhenCreated);
    EXPECT_TRUE(visibleWhenShown);
    EXPECT_EQ(physical, c.physicalSize);
    EXPECT_EQ(title, QStringLiteral("Tovrel"));
    // The toolkit's argv[0] is this program; the rest are ours, in UTF-8.
    ASSERT_EQ(arguments.size(), 3);
    // /proc/self/exe links to the running program. Only the file names are compared, as the folder
    // may be written differently in argv[0].
    EXPECT_EQ(std::filesystem::path(arguments[0].toStdString()).filename(),
              std::filesystem::path(std::filesystem::read_symlink("/proc/self/exe")).filename());
    EXPECT_EQ(arguments[1], QString::fromUtf8(quoted.c_str()));
    EXPECT_EQ(arguments[2], QStringLiteral("--x"));
    // Qt allows one application object per process, so the next pass can start only if this one is
    // gone.
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the engine outlived its controller";
  }
}

// A failed start must return 1, say so on stderr, never call shown, and leave no application
// object behind for the next case.
TEST_F(LinuxStartUp, EndsWithOneAndSaysSoWhenNoViewCanBeMade) {
  struct FailureCase {
    const char* what;
    std::string dataFolder;
    Size size;
  };
  const FailureCase cases[] = {
      {"no size", BOXVANE_APP_DATA_DIR, {0, 720}},
      {"negative size", BOXVANE_APP_DATA_DIR, {1280, -1}},
      {"no app library in the data folder", home_.string(), kWindowSize},
  };
  for (const FailureCase& c : cases) {
    StartUpOptions options;
    options.dataFolder = c.dataFolder;
    options.size = c.size;
    bool shown = false;
    options.shown = [&shown](BoxvaneViewRef) { shown = true; };
    ::testing::internal::CaptureStderr();
    const int code = runStartUp(appLibrary(), {}, options);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << c.what;
    EXPECT_FALSE(shown) << c.what;
    // Searched for rather than compared whole, since other messages may come with it.
    EXPECT_NE(stderrText.find("Failed to create view controller.\n"), std::string::npos)
        << c.what << ": " << stderrText;
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << c.what;
  }
}

// Follows one engine from creation to its end: it gives out no registrar until a view controller
// has been created on it.
TEST_F(LinuxStartUp, PluginRegistrarOnlyFromARunningEngine) {
  const EmbeddingApi& api = appLibrary();
  // A named local, because properties keeps only a pointer to its text.
  const std::string library = std::string(BOXVANE_APP_DATA_DIR) + "/app.so";
  BoxvaneEngineProperties properties{};
  properties.app_library_path = library.c_str();
  BoxvaneEngineRef engine = api.engineCreate(&properties);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(api.engineCreate(&properties), nullptr) << "a second engine in one process";

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(api.engineGetPluginRegistrar(engine, "any_plugin"), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Cannot get plugin registrar on an engine that isn't running; call Run first.\n");

  BoxvaneViewControllerRef controller = api.viewControllerCreate(640, 480, engine);
  ASSERT_NE(controller, nullptr);
  BoxvaneEngineRef running = api.viewControllerGetEngine(controller);
  BoxvanePluginRegistrarRef registrar = api.engineGetPluginRegistrar(running, "any_plugin");
  EXPECT_NE(registrar, nullptr);
  // The registrar belongs to the plugin name: the same name gives the same one again, another name
  // a different one.
  EXPECT_EQ(api.engineGetPluginRegistrar(running, "any_plugin"), registrar);
  EXPECT_NE(api.engineGetPluginRegistrar(running, "other_plugin"), registrar);
  intptr_t result = 0;
  EXPECT_EQ(api.viewControllerHandleTopLevelWindowMessage(controller, nullptr, 0x001D, 0, 0,
                                                          &result),
            0);
  // The engine is not destroyed separately here; destroying its controller must end it and the
  // application object too.
  api.viewControllerDestroy(controller);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
}  // namespace boxvane::runner
