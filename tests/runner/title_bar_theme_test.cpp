/*
 * Checks the choice of a dark title bar from the Windows light-theme setting: zero means dark,
 * other values mean light, and a missing setting gives no answer.
 */
#include "runner/common/title_bar_theme.h"

#include <gtest/gtest.h>

namespace boxvane::runner {
namespace {

struct ThemeCase {
  std::optional<uint32_t> appsUseLightTheme;
  std::optional<bool> dark;
};

TEST(TitleBarTheme, DarkOnlyWhenAppsUseLightThemeIsZero) {
  const ThemeCase cases[] = {
      {0u, true},
      {1u, false},
      {2u, false},
      {0xFFFFFFFFu, false},
      {std::nullopt, std::nullopt},  // unreadable: the title bar is left alone
  };
  for (const ThemeCase& c : cases) {
    // Comparing optionals tells "no answer" apart from false.
    EXPECT_EQ(darkTitleBar(c.appsUseLightTheme), c.dark)
        << (c.appsUseLightTheme ? std::to_string(*c.appsUseLightTheme) : "missing");
  }
}

}  // namespace
}  // namespace boxvane::runner
