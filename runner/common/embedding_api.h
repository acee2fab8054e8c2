#pragma once
// The app library's embedding functions, looked up by name once the library
// is loaded (dlsym on Linux, GetProcAddress on Windows).

#include <functional>
#include <string>

#include "runner/app_embedding.h"

namespace boxvane::runner {

// One row per function: the member name and the exported symbol.
#define BOXVANE_EMBEDDING_FUNCTIONS(X)                                                \
  X(engineCreate, boxvane_engine_create)                                              \
  X(engineDestroy, boxvane_engine_destroy)                                            \
  X(engineGetPluginRegistrar, boxvane_engine_get_plugin_registrar)                    \
  X(engineSetNextFrameCallback, boxvane_engine_set_next_frame_callback)               \
  X(engineReloadSystemFonts, boxvane_engine_reload_system_fonts)                      \
  X(viewControllerCreate, boxvane_view_controller_create)                             \
  X(viewControllerDestroy, boxvane_view_controller_destroy)                           \
  X(viewControllerGetEngine, boxvane_view_controller_get_engine)                      \
  X(viewControllerGetView, boxvane_view_controller_get_view)                          \
  X(viewControllerForceRedraw, boxvane_view_controller_force_redraw)                  \
  X(viewControllerHandleTopLevelWindowMessage,                                        \
    boxvane_view_controller_handle_top_level_window_message)                          \
  X(viewGetNativeWindow, boxvane_view_get_native_window)                              \
  X(getDpiForMonitor, boxvane_get_dpi_for_monitor)                                    \
  X(resyncOutputStreams, boxvane_resync_output_streams)                               \
  X(monitorFromPoint, boxvane_monitor_from_point)                                     \
  X(viewSetWindowTitle, boxvane_view_set_window_title)                                \
  X(viewMoveWindow, boxvane_view_move_window)                                         \
  X(viewShowWindow, boxvane_view_show_window)                                         \
  X(runEventLoop, boxvane_run_event_loop)

struct EmbeddingApi {
#define BOXVANE_EMBEDDING_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
  BOXVANE_EMBEDDING_FUNCTIONS(BOXVANE_EMBEDDING_MEMBER)
#undef BOXVANE_EMBEDDING_MEMBER
};

// Finds a symbol of the loaded library; null when it has none.
using SymbolLookup = std::function<void*(const char* symbol)>;

// Fills every member. On a missing symbol returns false and names it in
// `missing`.
bool resolveEmbeddingApi(const SymbolLookup& lookup, EmbeddingApi& api, std::string& missing);

}  // namespace boxvane::runner
