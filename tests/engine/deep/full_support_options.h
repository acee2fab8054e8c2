#pragma once
// Options of the level-4 search tests: one container filled as full as it
// goes, every box standing wholly on the floor or on boxes.

#include "model/pack_options.h"

namespace boxvane::engine::deep {

inline PackOptions fullSupport() {
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  f.minSupportRatio = 1.0;
  return PackOptions(f);
}

}  // namespace boxvane::engine::deep
