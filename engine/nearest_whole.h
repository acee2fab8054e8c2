#pragma once
// The engine rounds coordinates to whole millimetres for every key it files
// points and tops under, with the program's one nearest-whole rule.

#include "model/rounding.h"

namespace boxvane::engine {

using boxvane::nearestWhole;

}  // namespace boxvane::engine
