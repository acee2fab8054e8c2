#pragma once
// The app library's embedding interface: everything the runner asks of
// data/app.so. Plain C so that the Win32 runner (mingw) and the app library
// (whatever compiler built Qt) meet on one ABI. Strings are UTF-8; booleans
// are ints (0 false). The runner resolves every function by name at run
// time, so the names below are the contract.
//
// Life cycle: create an engine, hand it to a view controller (which then
// owns it and runs it), embed and show the view, destroy the controller.

#include <stdint.h>

#ifdef _WIN32
#define BOXVANE_EMBEDDING_EXPORT __declspec(dllexport)
#else
#define BOXVANE_EMBEDDING_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BoxvaneEngine* BoxvaneEngineRef;
typedef struct BoxvaneViewController* BoxvaneViewControllerRef;
typedef struct BoxvaneView* BoxvaneViewRef;
typedef struct BoxvanePluginRegistrar* BoxvanePluginRegistrarRef;

typedef void (*BoxvaneFrameCallback)(void* user_data);

typedef struct {
  // Relative paths are taken from the executable's folder.
  const char* assets_path;
  const char* icu_data_path;
  const char* app_library_path;
  // NULL or "" for the default entry point, the only one the app has.
  const char* entry_point;
  // The command-line arguments without the program path.
  int entry_argument_count;
  const char* const* entry_arguments;
} BoxvaneEngineProperties;

// Initialises the toolkit; NULL when the app library path names no file or
// another engine exists in the process.
BOXVANE_EMBEDDING_EXPORT BoxvaneEngineRef boxvane_engine_create(
    const BoxvaneEngineProperties* properties);
// Only for an engine that no controller took over.
BOXVANE_EMBEDDING_EXPORT void boxvane_engine_destroy(BoxvaneEngineRef engine);
// NULL (with a message on stderr) while the engine is not running.
BOXVANE_EMBEDDING_EXPORT BoxvanePluginRegistrarRef boxvane_engine_get_plugin_registrar(
    BoxvaneEngineRef engine, const char* plugin_name);
// Runs `callback` once, from the event loop, after the next frame was drawn.
BOXVANE_EMBEDDING_EXPORT void boxvane_engine_set_next_frame_callback(
    BoxvaneEngineRef engine, BoxvaneFrameCallback callback, void* user_data);
BOXVANE_EMBEDDING_EXPORT void boxvane_engine_reload_system_fonts(BoxvaneEngineRef engine);

// Runs the engine and creates the app's root view, hidden, of the given size
// in physical pixels. Takes the engine over even on failure; NULL when the
// size is not positive or the engine cannot run.
BOXVANE_EMBEDDING_EXPORT BoxvaneViewControllerRef boxvane_view_controller_create(
    int width, int height, BoxvaneEngineRef engine);
// Shuts the view and the engine down.
BOXVANE_EMBEDDING_EXPORT void boxvane_view_controller_destroy(BoxvaneViewControllerRef controller);
BOXVANE_EMBEDDING_EXPORT BoxvaneEngineRef boxvane_view_controller_get_engine(
    BoxvaneViewControllerRef controller);
BOXVANE_EMBEDDING_EXPORT BoxvaneViewRef boxvane_view_controller_get_view(
    BoxvaneViewControllerRef controller);
// Schedules a frame even if nothing changed; while hidden the view is drawn
// off screen, so the next-frame callback still fires.
BOXVANE_EMBEDDING_EXPORT void boxvane_view_controller_force_redraw(
    BoxvaneViewControllerRef controller);
// Offers a message of the top-level window. Returns 1 and sets *result when
// the view consumed it. Linux has no such messages: always 0.
BOXVANE_EMBEDDING_EXPORT int boxvane_view_controller_handle_top_level_window_message(
    BoxvaneViewControllerRef controller, void* window, uint32_t message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

// HWND on Windows, the X11 window id on Linux.
BOXVANE_EMBEDDING_EXPORT uintptr_t boxvane_view_get_native_window(BoxvaneViewRef view);

// 96 is 100 %. On Windows `monitor` is an HMONITOR; on Linux it comes from
// boxvane_monitor_from_point. 96 for NULL.
BOXVANE_EMBEDDING_EXPORT uint32_t boxvane_get_dpi_for_monitor(void* monitor);
// Makes the library's stdout and stderr follow a console attached after it
// was loaded.
BOXVANE_EMBEDDING_EXPORT void boxvane_resync_output_streams(void);

// Linux only. There the toolkit's window manager connection belongs to the
// app library, so the view itself is the top-level window and the runner
// drives it through these calls; its event loop is the message loop.
//
// The screen nearest a point in physical pixels; NULL before an engine exists.
BOXVANE_EMBEDDING_EXPORT void* boxvane_monitor_from_point(int x, int y);
BOXVANE_EMBEDDING_EXPORT void boxvane_view_set_window_title(BoxvaneViewRef view, const char* title);
// Position of the top-level window in physical pixels.
BOXVANE_EMBEDDING_EXPORT void boxvane_view_move_window(BoxvaneViewRef view, int x, int y);
BOXVANE_EMBEDDING_EXPORT void boxvane_view_show_window(BoxvaneViewRef view);
// Runs the event loop until the last window is closed; its exit code.
BOXVANE_EMBEDDING_EXPORT int boxvane_run_event_loop(void);

#ifdef __cplusplus
}
#endif
