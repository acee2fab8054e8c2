// The embedding interface of runner/app_embedding.h over AppEngine and
// AppViewController. Handles are the objects themselves.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "runner/app_embedding.h"
#include "screens/embedding/app_engine.h"
#include "screens/embedding/app_view_controller.h"
#include "screens/embedding/platform.h"

using boxvane::screens::AppEngine;
using boxvane::screens::AppViewController;
using boxvane::screens::EngineSettings;
namespace platform = boxvane::screens::platform;

namespace {

// Handles carry the object's address unchanged, so casting back gives the same object only for a
// handle that came from handleOf(). A null handle turns into a null pointer, which each caller has
// to deal with before using it.
AppEngine* engineOf(BoxvaneEngineRef engine) { return reinterpret_cast<AppEngine*>(engine); }
BoxvaneEngineRef handleOf(AppEngine* engine) { return reinterpret_cast<BoxvaneEngineRef>(engine); }

AppViewController* controllerOf(BoxvaneViewControllerRef controller) {
  return reinterpret_cast<AppViewController*>(controller);
}

QWidget* viewOf(BoxvaneViewRef view) { return reinterpret_cast<QWidget*>(view); }

// Building a std::string from a null pointer is undefined, so null is mapped to empty text here
// and the entry points can pass their C strings on unchecked.
std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

extern "C" {

// Returns null when the properties or the library path are missing, or when a non-empty entry
// point is named; an empty entry point counts as the default.
BoxvaneEngineRef boxvane_engine_create(const BoxvaneEngineProperties* properties) {
  if (!properties || !properties->app_library_path) return nullptr;
  // The only entry point is the default one.
  if (properties->entry_point && *properties->entry_point) return nullptr;
  EngineSettings settings;
  settings.assetsPath = textOf(properties->assets_path);
  // The ICU data file is not read: Qt brings its own Unicode tables.
  settings.appLibraryPath = properties->app_library_path;
  // A count of zero or below skips the loop, so entry_arguments may then be null. A null element
  // becomes an empty argument rather than being dropped, which keeps the positions of those after
  // it.
  for (int i = 0; i < properties->entry_argument_count; ++i) {
    settings.arguments.push_back(textOf(properties->entry_arguments[i]));
  }
  // Ownership leaves with the handle. The caller ends it either with boxvane_engine_destroy() or
  // by giving the engine to a view controller.
  return handleOf(AppEngine::create(settings).release());
}

// Only for an engine that no view controller has been given, otherwise it would be deleted twice.
// Null does nothing.
void boxvane_engine_destroy(BoxvaneEngineRef engine) { delete engineOf(engine); }

BoxvanePluginRegistrarRef boxvane_engine_get_plugin_registrar(BoxvaneEngineRef engine,
                                                              const char* plugin_name) {
  if (!engine) return nullptr;
  return reinterpret_cast<BoxvanePluginRegistrarRef>(
      engineOf(engine)->registrar(textOf(plugin_name)));
}

void boxvane_engine_set_next_frame_callback(BoxvaneEngineRef engine,
                                            BoxvaneFrameCallback callback, void* user_data) {
  if (engine) engineOf(engine)->frames().arm(callback, user_data);
}

void boxvane_engine_reload_system_fonts(BoxvaneEngineRef engine) {
  if (engine) engineOf(engine)->reloadSystemFonts();
}

BoxvaneViewControllerRef boxvane_view_controller_create(int width, int height,
                                                        BoxvaneEngineRef engine) {
  // The engine belongs to this call from here on, even if creating the controller fails: whoever
  // holds the unique_ptr last deletes it. The caller must not destroy the engine handle
  // afterwards.
  std::unique_ptr<AppEngine> owned(engineOf(engine));
  return reinterpret_cast<BoxvaneViewControllerRef>(
      AppViewController::create(width, height, std::move(owned)).release());
}

void boxvane_view_controller_destroy(BoxvaneViewControllerRef controller) {
  delete controllerOf(controller);
}

BoxvaneEngineRef boxvane_view_controller_get_engine(BoxvaneViewControllerRef controller) {
  // This handle is borrowed, as the engine still belongs to the controller side; it must not go to
  // boxvane_engine_destroy().
  return controller ? handleOf(&controllerOf(controller)->engine()) : nullptr;
}

BoxvaneViewRef boxvane_view_controller_get_view(BoxvaneViewControllerRef controller) {
  return controller ? reinterpret_cast<BoxvaneViewRef>(controllerOf(controller)->view())
                    : nullptr;
}

void boxvane_view_controller_force_redraw(BoxvaneViewControllerRef controller) {
  if (controller) controllerOf(controller)->forceRedraw();
}

int boxvane_view_controller_handle_top_level_window_message(BoxvaneViewControllerRef controller,
                                                            void* window, uint32_t message,
                                                            uintptr_t wparam, intptr_t lparam,
                                                            intptr_t* result) {
  if (!controller) return 0;
  QWidget* view = controllerOf(controller)->view();
  // winId() creates a native window for a widget that has none. Testing the created attribute
  // first keeps a mere message from doing that, and 0 says there is no window yet.
  const uintptr_t viewWindow = view->testAttribute(Qt::WA_WState_Created) ? view->winId() : 0;
  return platform::handleTopLevelMessage(viewWindow, window, message, wparam, lparam, result);
}

uintptr_t boxvane_view_get_native_window(BoxvaneViewRef view) {
  if (!view) return 0;
  QWidget* widget = viewOf(view);
  // The order matters: winId() brings the native window into being, prepareForEmbedding() then
  // restyles it, and only after that is the widget shown, so it does not come up with its old
  // frame.
  const uintptr_t window = widget->winId();
  if (platform::prepareForEmbedding(window)) widget->show();
  return window;
}

uint32_t boxvane_get_dpi_for_monitor(void* monitor) { return platform::dpiForMonitor(monitor); }

void boxvane_resync_output_streams(void) { platform::resyncOutputStreams(); }

void* boxvane_monitor_from_point(int x, int y) { return platform::monitorFromPoint(x, y); }

void boxvane_view_set_window_title(BoxvaneViewRef view, const char* title) {
  // A null title clears the window's title.
  if (view) viewOf(view)->setWindowTitle(QString::fromUtf8(textOf(title)));
}

void boxvane_view_move_window(BoxvaneViewRef view, int x, int y) {
  // QWidget::move() works in device-independent coordinates, so the point is converted for this
  // widget first.
  if (view) viewOf(view)->move(boxvane::screens::logicalPoint(*viewOf(view), {x, y}));
}

void boxvane_view_show_window(BoxvaneViewRef view) {
  if (view) viewOf(view)->show();
}

int boxvane_run_event_loop(void) {
  // exec() needs an application object, so without one the result is 1 at once. Otherwise the call
  // blocks until the application quits and returns its exit code.
  return QCoreApplication::instance() ? QApplication::exec() : 1;
}

}  // extern "C"
