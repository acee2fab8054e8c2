#pragma once
// An independent checker of a container load: it recomputes every rule a
// load must keep from the placed boxes alone, without the engine's code.

#include <span>
#include <string>
#include <vector>

#include "model/box_type.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"

namespace boxvane::engine_test {

struct ValidationRules {
  // Boxes placed one by one record exactly the stack level and row indexes
  // that their earlier neighbours give; a block numbers its own rows, so for
  // block cells only the limits are checked.
  bool exactCounters = true;
};

// One text per broken rule, naming the box by its sequence; empty when valid.
std::vector<std::string> validateLoad(const ContainerLoad& load, const PackOptions& options,
                                      std::span<const BoxType> boxTypes,
                                      const ValidationRules& rules = {});

}  // namespace boxvane::engine_test
