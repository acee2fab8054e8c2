#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <optional>

#include "export/com_apartment.h"
#include "export/process_launcher.h"
#include "export/windows_command_line.h"

namespace boxvane::exports {
namespace {

std::optional<std::wstring> widen(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), size);
  return wide;
}

// ShellExecuteW opens the target the way Explorer would, with no cmd.exe in
// between, so characters such as & ^ % in a path keep their meaning as text.
// It returns once the handler has been started, without waiting for it.
class ShellLauncher final : public ProcessLauncher {
 public:
  bool start(const std::string& program,
             const std::vector<std::string>& arguments) const override {
    if (program.empty()) return false;
    const std::optional<std::wstring> file = widen(program);
    const std::optional<std::wstring> parameters = widen(windowsCommandLine(arguments));
    if (!file || !parameters) return false;
    bool started = false;
    // Shell extensions the handler brings along may use COM.
    runInSingleThreadedApartment([&] {
      const HINSTANCE result = ShellExecuteW(nullptr, L"open", file->c_str(),
                                             parameters->empty() ? nullptr : parameters->c_str(),
                                             nullptr, SW_SHOWNORMAL);
      // Values above 32 mean success.
      started = reinterpret_cast<INT_PTR>(result) > 32;
    });
    return started;
  }
};

}  // namespace

const ProcessLauncher& systemLauncher() {
  // Never destroyed: a detached opening may still use it while the process ends.
  static const auto* launcher = new ShellLauncher;
  return *launcher;
}

}  // namespace boxvane::exports
