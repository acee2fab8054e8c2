/*
 * Maps the registry number to a flag: 0 gives true, 1 gives false, absent stays absent.
 */
#include "runner/common/title_bar_theme.h"

namespace boxvane::runner {

std::optional<bool> darkTitleBar(std::optional<uint32_t> appsUseLightTheme) {
  if (!appsUseLightTheme) return std::nullopt;
  return *appsUseLightTheme == 0;
}

}  // namespace boxvane::runner
