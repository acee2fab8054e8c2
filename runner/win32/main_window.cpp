/*
 * Fills the base window with the app's view. Create in the base class calls CreateContent once the
 * window exists; the window then stays hidden until the engine's first frame calls back. Messages
 * go to the view controller before the base class, and ReleaseContent drops the controller on
 * every teardown path.
 */
#include "runner/win32/main_window.h"

#include <cstdio>
#include <utility>

#include "runner/common/generated_plugins.h"

namespace boxvane::runner {

MainWindow::MainWindow(const EmbeddingApi& api, AppBundlePaths paths)
    : Win32Window(api), paths_(std::move(paths)) {}

// Needed here as well: once the base destructor runs, its virtual call no longer reaches this
// class's ReleaseContent.
MainWindow::~MainWindow() { ReleaseContent(); }

bool MainWindow::CreateContent() {
  if (!Win32Window::CreateContent()) return false;

  const RECT area = GetClientArea();
  std::vector<const char*> argumentStore;
  const BoxvaneEngineProperties properties = engineProperties(paths_, argumentStore);
  // The view controller takes the engine over; without one it fails too.
  BoxvaneEngineRef engine = api_.engineCreate(&properties);
  // The view starts at the client area's size, in physical pixels, so it fits before
  // SetChildContent places it.
  controller_ = engine ? api_.viewControllerCreate(area.right - area.left,
                                                   area.bottom - area.top, engine)
                       : nullptr;
  if (!controller_) std::fputs("Failed to create view controller.\n", stderr);
  if (!controller_) return false;
  engine = api_.viewControllerGetEngine(controller_);
  BoxvaneViewRef view = api_.viewControllerGetView(controller_);
  // The controller stays in `controller_` here, and ReleaseContent destroys it later.
  if (!engine || !view) return false;

  registerGeneratedPlugins(api_, engine);
  SetChildContent(reinterpret_cast<HWND>(api_.viewGetNativeWindow(view)));
  // The callback gets a bare `this`, so the object must stay in place while the engine can still
  // call it.
  api_.engineSetNextFrameCallback(engine, ShowOnFirstFrame, this);
  // A first frame even if the view has nothing new to draw.
  api_.viewControllerForceRedraw(controller_);
  return true;
}

void MainWindow::ShowOnFirstFrame(void* window) {
  ShowWindow(static_cast<MainWindow*>(window)->GetHandle(), SW_SHOWNORMAL);
}

// Reached from Destroy, from WM_DESTROY and from the destructor; clearing the pointer makes the
// repeated calls harmless.
void MainWindow::ReleaseContent() {
  if (!controller_) return;
  api_.viewControllerDestroy(controller_);
  controller_ = nullptr;
}

LRESULT MainWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (controller_) {
    intptr_t result = 0;
    // A message the controller reports as handled ends here with its result, so the base class
    // does not see it.
    if (api_.viewControllerHandleTopLevelWindowMessage(controller_, window, message, wparam,
                                                       lparam, &result)) {
      return result;
    }
  }
  if (message == WM_FONTCHANGE && controller_) {
    api_.engineReloadSystemFonts(api_.viewControllerGetEngine(controller_));
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace boxvane::runner
