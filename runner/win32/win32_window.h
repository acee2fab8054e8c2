#pragma once
// The top-level window: DPI-aware creation, the title-bar theme, one
// embedded child that fills the client area, and its teardown. Subclasses
// fill it in CreateContent and handle messages first in HandleMessage.

#include <windows.h>

#include <string>

#include "runner/common/embedding_api.h"
#include "runner/common/window_geometry.h"

namespace boxvane::runner {

class Win32Window {
 public:
  // `api` gives the monitor's DPI; it must outlive the window.
  explicit Win32Window(const EmbeddingApi& api);
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, at origin and size (logical units) scaled by
  // the DPI of the monitor nearest the origin. False when the window or its
  // content cannot be made.
  bool Create(const std::wstring& title, Point origin, Size size);
  // Destroying the window then ends the message loop.
  void SetEndLoopOnClose(bool endLoopOnClose) { endLoopOnClose_ = endLoopOnClose; }

  HWND GetHandle() const { return window_; }

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool CreateContent() { return true; }
  virtual void ReleaseContent() {}

  // Makes `content` the only child, filling the client area, with the focus.
  void SetChildContent(HWND content);
  RECT GetClientArea() const;
  void Destroy();

  const EmbeddingApi& api_;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static void RegisterWindowClass();
  static void UnregisterWindowClass();

  HWND window_ = nullptr;
  HWND child_ = nullptr;
  bool endLoopOnClose_ = false;

  // Shared by all windows of the process: the class is registered while any
  // window object lives.
  static int liveWindows_;
  static bool classRegistered_;
};

}  // namespace boxvane::runner
