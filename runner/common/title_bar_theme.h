#pragma once
// The title bar follows the desktop's app colour mode: the registry value
// "AppsUseLightTheme" is 0 in dark mode.

#include <cstdint>
#include <optional>

namespace boxvane::runner {

inline constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr const wchar_t* kAppsUseLightThemeValue = L"AppsUseLightTheme";

// Whether the title bar is dark; none when the value could not be read, so
// the title bar keeps what it has.
std::optional<bool> darkTitleBar(std::optional<uint32_t> appsUseLightTheme);

}  // namespace boxvane::runner
