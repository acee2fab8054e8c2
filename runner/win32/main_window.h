#pragma once
// The runner's window: hosts the app's view, made by the app library's view
// controller from the bundle paths, as its only child.

#include "runner/common/app_bundle_paths.h"
#include "runner/win32/win32_window.h"

namespace boxvane::runner {

class MainWindow : public Win32Window {
 public:
  MainWindow(const EmbeddingApi& api, AppBundlePaths paths);
  ~MainWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool CreateContent() override;
  void ReleaseContent() override;

 private:
  static void ShowOnFirstFrame(void* window);

  AppBundlePaths paths_;
  // Owns the engine once made.
  BoxvaneViewControllerRef controller_ = nullptr;
};

}  // namespace boxvane::runner
