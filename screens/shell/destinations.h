#pragma once
// The shell's four destinations, in page-index order.

#include <array>

#include "screens/widgets/icons.h"

namespace boxvane::screens {

struct Destination {
  const char* label;  // UTF-8
  Glyph glyph;
};

inline constexpr std::array<Destination, 4> kDestinations{{
    {"装柜方案", Glyph::plan},
    {"货物库", Glyph::cargo},
    {"箱型库", Glyph::container},
    {"设置", Glyph::settings},
}};

}  // namespace boxvane::screens
