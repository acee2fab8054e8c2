#pragma once
// The platform the program runs on; the data folder rule and the about card
// depend on it.

#include <array>
#include <string_view>

#include "model/enum_table.h"

namespace boxvane {

enum class AppPlatform { android, ios, windows, macOS, linux, web };

struct AppPlatformInfo {
  AppPlatform member;
  std::string_view name;
  std::string_view label;
  std::string_view shortName;
};

inline constexpr std::array<AppPlatformInfo, 6> kAppPlatforms{{
    {AppPlatform::android, "android", "Android", "android"},
    {AppPlatform::ios, "ios", "iOS", "ios"},
    {AppPlatform::windows, "windows", "Windows", "windows"},
    {AppPlatform::macOS, "macOS", "macOS", "macos"},
    {AppPlatform::linux, "linux", "Linux", "linux"},
    {AppPlatform::web, "web", "Web", "web"},
}};

constexpr const AppPlatformInfo& info(AppPlatform p) { return rowOf(kAppPlatforms, p); }

// The platform this binary was built for.
constexpr AppPlatform hostPlatform() {
#if defined(_WIN32)
  return AppPlatform::windows;
#elif defined(__APPLE__)
  return AppPlatform::macOS;
#else
  return AppPlatform::linux;
#endif
}

}  // namespace boxvane
