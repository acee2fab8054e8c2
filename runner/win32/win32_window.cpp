/*
 * Ties a Win32 window to a C++ object. Create passes the object's address through CreateWindowExW,
 * WindowProc stores it with the window at WM_NCCREATE, and later messages go to the virtual
 * HandleMessage. Teardown can start from the object or from the window being closed; both meet in
 * Destroy, which is written to be entered twice. A count of live objects decides when the shared
 * window class is removed.
 */
#include "runner/win32/win32_window.h"

#include "runner/win32/resource.h"
#include "runner/win32/title_bar.h"

namespace boxvane::runner {
namespace {

constexpr const wchar_t* kWindowClassName = L"TOVREL_BOXVANE_RUNNER_WINDOW";

// Scales the title bar and borders with the DPI (Windows 10 1607, and only
// for per-monitor aware processes); looked up because older systems lack it.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (!user32) return;
  using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  // The lookup gives null on systems without the function, and the window then simply goes
  // unscaled in its frame.
  if (enable) enable(window);
  FreeLibrary(user32);
}

}  // namespace

int Win32Window::liveWindows_ = 0;
bool Win32Window::classRegistered_ = false;

Win32Window::Win32Window(const EmbeddingApi& api) : api_(api) { ++liveWindows_; }

Win32Window::~Win32Window() {
  // Counted down before Destroy, which unregisters the class when it finds zero. In the other
  // order the last object would leave the class registered.
  --liveWindows_;
  Destroy();
}

void Win32Window::RegisterWindowClass() {
  // The class is shared, so a second window reuses the first one's registration.
  if (classRegistered_) return;
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClassName;
  RegisterClassW(&windowClass);
  classRegistered_ = true;
}

void Win32Window::UnregisterWindowClass() {
  UnregisterClassW(kWindowClassName, nullptr);
  classRegistered_ = false;
}

bool Win32Window::Create(const std::wstring& title, Point origin, Size size) {
  // A second Create on the same object first tears down the window and content it already has.
  Destroy();
  RegisterWindowClass();

  HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  // The scale depends on the monitor, so it is found from the unscaled origin before any size is
  // computed. At 144 DPI, 1280 x 720 becomes 1920 x 1080 physical pixels.
  const double scale = scaleForDpi(api_.getDpiForMonitor(monitor));
  const Point at = scaled(origin, scale);
  const Size physical = scaled(size, scale);

  // The last argument comes back in WM_NCCREATE. WS_VISIBLE is left out, so the window starts
  // hidden.
  HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, at.x,
                                at.y, physical.width, physical.height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
  if (!window) return false;
  applyTitleBarTheme(window);
  return CreateContent();
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam,
                                         LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    // Set while CreateWindowExW is still running, so handlers for the creation messages that
    // follow can already use `window_`.
    self->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when no object is stored
  // yet.
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Windows is already destroying this handle; clearing it keeps Destroy from calling
      // DestroyWindow again, while the content is still released.
      window_ = nullptr;
      Destroy();
      if (endLoopOnClose_) PostQuitMessage(0);
      return 0;
    case WM_SIZE: {
      const RECT area = GetClientArea();
      // A resize can come before any content is embedded.
      if (child_) {
        MoveWindow(child_, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   TRUE);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (child_) SetFocus(child_);
      return 0;
    case WM_DPICHANGED: {
      // Windows supplies a rectangle already suited to the new DPI, so nothing is rescaled here;
      // the resulting WM_SIZE refits the child.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      // Reads the setting again, so the title bar follows a change made while the window is open.
      applyTitleBarTheme(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

void Win32Window::SetChildContent(HWND content) {
  child_ = content;
  // Reparenting comes before the move, because a child's position is measured from its parent's
  // client area.
  SetParent(content, window_);
  const RECT area = GetClientArea();
  MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  SetFocus(child_);
}

RECT Win32Window::GetClientArea() const {
  RECT area{};
  GetClientRect(window_, &area);
  return area;
}

void Win32Window::Destroy() {
  // Content goes first, while the window that hosts it still exists.
  ReleaseContent();
  if (window_) {
    // WM_DESTROY comes back here; forget the handle first.
    HWND window = window_;
    window_ = nullptr;
    DestroyWindow(window);
  }
  // A closed window whose object still lives keeps the count above zero, so the class stays until
  // that object is destroyed.
  if (liveWindows_ == 0) UnregisterWindowClass();
}

}  // namespace boxvane::runner
