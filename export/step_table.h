#pragma once
// The step table: one CSV row per loading step of one container.

#include <string>

#include "model/packing_plan.h"

namespace boxvane::exports {

// The whole file, byte-order mark included.
std::string stepTableCsv(const ContainerLoad& load);

}  // namespace boxvane::exports
