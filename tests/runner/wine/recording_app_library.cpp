// A stand-in for data\app.so under wine: the embedding interface without
// the toolkit, writing each call the runner makes to calls.log beside it.
// Its view is a plain child window; a "frame" is a message posted to it by
// force-redraw, after which it reports what the runner did and closes the
// top-level window.
//
// BOXVANE_RECORDING_DPI sets the monitor DPI it reports;
// BOXVANE_RECORDING_FAIL=engine or =controller makes that step fail.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runner/app_embedding.h"
#include "screens/embedding/platform.h"

namespace {

// WM_APP opens the range of message numbers left to applications, so this one cannot be taken for
// a system message.
constexpr UINT kFrameMessage = WM_APP + 1;
constexpr const wchar_t* kViewClass = L"BOXVANE_RECORDING_VIEW";

// State shared by the exported functions and the view's window procedure. A null callback means no
// frame report is awaited, and view is set only between creating and destroying the controller.
struct Recorder {
  BoxvaneFrameCallback callback = nullptr;
  void* userData = nullptr;
  HWND view = nullptr;
};

// One engine per process, like the real library.
Recorder recorder;

// Looks the module up by the address of this very function, which gives the library itself; a
// plain lookup with a null name would give the runner's executable. The reference count is left
// unchanged, so there is nothing to free afterwards.
HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

// Opens, appends and closes for each line, so the lines already logged survive if the runner ends
// abruptly. Binary mode keeps the line end a bare \n.
void record(const std::string& line) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(thisModule(), path, MAX_PATH);
  std::wstring log(path, length);
  // Swaps the file name for the log's: C:\t\data\app.so becomes C:\t\data\calls.log.
  log = log.substr(0, log.find_last_of(L'\\')) + L"\\calls.log";
  if (FILE* file = _wfopen(log.c_str(), L"ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

// The whole value must equal the step, so one run can fail one step at most; with the variable
// unset nothing fails.
bool failing(const char* step) {
  const char* fail = std::getenv("BOXVANE_RECORDING_FAIL");
  return fail && std::string(fail) == step;
}

// Gives position, then size: edges 10, 10, 1290, 730 become "10,10 1280x720".
std::string rectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// The first conversion only measures the bytes needed and the second fills them in. Passing the
// source length keeps a terminator out of the result, and empty text gives an empty string.
std::string utf8(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length,
                      nullptr, nullptr);
  return out;
}

// Reads the live window through the view's parent, so the view must already sit inside the
// runner's window. The title is cut at 63 characters, as the buffer also holds the terminator.
void recordTopLevel(const char* what) {
  HWND top = GetParent(recorder.view);
  RECT window{};
  GetWindowRect(top, &window);
  wchar_t title[64] = {};
  GetWindowTextW(top, title, 64);
  record(std::string(what) + " visible=" + (IsWindowVisible(top) ? "1" : "0") +
         " rect=" + rectText(window) + " title=" + utf8(title));
}

// Plays one frame: log the window, run the runner's callback, log the window again, then ask it to
// close. Comparing the two lines shows what the callback changed, such as visible=0 turning into
// visible=1.
LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kFrameMessage) {
    recordTopLevel("frame");
    BoxvaneFrameCallback callback = recorder.callback;
    // Cleared before the call so that a callback fires once, and one registered from inside the
    // call is not wiped out afterwards.
    recorder.callback = nullptr;
    if (callback) callback(recorder.userData);
    recordTopLevel("after-callback");
    // Posted, not sent, so this procedure returns before the runner starts to take down the window
    // that holds the view.
    PostMessageW(GetParent(window), WM_CLOSE, 0, 0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void unexpected(const char* name) { record(std::string("unexpected ") + name); }

}  // namespace

extern "C" {

// Logs the properties and arguments before the failure check, so a run told to fail here still
// shows what was passed. Brackets around an argument make empty ones and outer spaces visible.
BoxvaneEngineRef boxvane_engine_create(const BoxvaneEngineProperties* properties) {
  std::string line = "engine_create assets=" + std::string(properties->assets_path) +
                     " icu=" + properties->icu_data_path +
                     " library=" + properties->app_library_path +
                     " entry=" + (properties->entry_point ? properties->entry_point : "(default)");
  record(line);
  for (int i = 0; i < properties->entry_argument_count; ++i) {
    record("argument [" + std::string(properties->entry_arguments[i]) + "]");
  }
  if (failing("engine")) return nullptr;
  // The handle is merely the recorder's address, with no allocation behind it. Controller and view
  // handles are the same address under other types, which is why the getters below can just cast.
  return reinterpret_cast<BoxvaneEngineRef>(&recorder);
}

void boxvane_engine_destroy(BoxvaneEngineRef) { record("engine_destroy"); }

BoxvanePluginRegistrarRef boxvane_engine_get_plugin_registrar(BoxvaneEngineRef,
                                                              const char* name) {
  record(std::string("plugin_registrar ") + name);
  return nullptr;
}

// Holds a single callback: a second call before the frame replaces the first.
void boxvane_engine_set_next_frame_callback(BoxvaneEngineRef, BoxvaneFrameCallback callback,
                                            void* user_data) {
  record("set_next_frame_callback");
  recorder.callback = callback;
  recorder.userData = user_data;
}

void boxvane_engine_reload_system_fonts(BoxvaneEngineRef) { record("reload_system_fonts"); }

BoxvaneViewControllerRef boxvane_view_controller_create(int width, int height,
                                                        BoxvaneEngineRef) {
  record("view_controller_create " + std::to_string(width) + "x" + std::to_string(height));
  // Checked before the window is made, so a failed controller leaves view null.
  if (failing("controller")) return nullptr;
  WNDCLASSW viewClass{};
  viewClass.lpfnWndProc = viewProc;
  viewClass.hInstance = thisModule();
  viewClass.lpszClassName = kViewClass;
  RegisterClassW(&viewClass);
  // Starts as a hidden popup without a parent; it is shown later, when its native window is asked
  // for.
  recorder.view = CreateWindowExW(0, kViewClass, L"", WS_POPUP, 0, 0, width, height, nullptr,
                                  nullptr, thisModule(), nullptr);
  return reinterpret_cast<BoxvaneViewControllerRef>(&recorder);
}

void boxvane_view_controller_destroy(BoxvaneViewControllerRef) {
  record("view_controller_destroy");
  if (recorder.view) DestroyWindow(recorder.view);
  recorder.view = nullptr;
}

BoxvaneEngineRef boxvane_view_controller_get_engine(BoxvaneViewControllerRef controller) {
  return reinterpret_cast<BoxvaneEngineRef>(controller);
}

BoxvaneViewRef boxvane_view_controller_get_view(BoxvaneViewControllerRef controller) {
  return reinterpret_cast<BoxvaneViewRef>(controller);
}

// Returns at once; the frame is played only when the runner's message loop delivers the posted
// message.
void boxvane_view_controller_force_redraw(BoxvaneViewControllerRef) {
  record("force_redraw");
  PostMessageW(recorder.view, kFrameMessage, 0, 0);
}

// Hands the message to the platform code with the recorded view. The top-level window argument is
// dropped and null passed instead, and the call is not logged.
int boxvane_view_controller_handle_top_level_window_message(BoxvaneViewControllerRef, void*,
                                                            uint32_t message, uintptr_t wparam,
                                                            intptr_t lparam, intptr_t* result) {
  return boxvane::screens::platform::handleTopLevelMessage(
      reinterpret_cast<uintptr_t>(recorder.view), nullptr, message, wparam, lparam, result);
}

uintptr_t boxvane_view_get_native_window(BoxvaneViewRef) {
  if (boxvane::screens::platform::prepareForEmbedding(reinterpret_cast<uintptr_t>(recorder.view))) {
    // Shows the view without activating it, and only when the preparation reports success; the
    // handle is returned either way.
    ShowWindow(recorder.view, SW_SHOWNA);
  }
  record("get_native_window");
  return reinterpret_cast<uintptr_t>(recorder.view);
}

uint32_t boxvane_get_dpi_for_monitor(void* monitor) {
  const char* dpi = std::getenv("BOXVANE_RECORDING_DPI");
  // A set variable overrides the real query, so "144" yields 144 on whatever monitor; the log
  // still tells whether a monitor was passed.
  const uint32_t value = dpi ? static_cast<uint32_t>(std::atoi(dpi))
                             : boxvane::screens::platform::dpiForMonitor(monitor);
  record(std::string("dpi_for_monitor ") + (monitor ? "monitor" : "none") + " " +
         std::to_string(value));
  return value;
}

void boxvane_resync_output_streams(void) { record("resync_output_streams"); }

void* boxvane_monitor_from_point(int, int) {
  unexpected("monitor_from_point");
  return nullptr;
}

// This and the functions below log an "unexpected" line, which marks a runner that strays from the
// calls it should make.
void boxvane_view_set_window_title(BoxvaneViewRef, const char*) { unexpected("set_window_title"); }
void boxvane_view_move_window(BoxvaneViewRef, int, int) { unexpected("move_window"); }
void boxvane_view_show_window(BoxvaneViewRef) { unexpected("show_window"); }

int boxvane_run_event_loop(void) {
  unexpected("run_event_loop");
  return 1;
}

}  // extern "C"
