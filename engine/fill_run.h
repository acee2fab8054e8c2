#pragma once
// One fill run: a container filled with a list of cargo lines, the block of
// the dominant type first, then the remaining units one by one.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/geometry_kind.h"
#include "engine/search_meter.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

struct FillSwitches {
  // Indexes into the items; when given, units are expanded in this order and
  // not sorted.
  std::optional<std::vector<std::size_t>> itemOrder = std::nullopt;
  // Lay a block of the dominant type before placing units one by one.
  bool block = true;
  // Take the first unit's type for the block instead of the most frequent.
  bool blockFromFirstUnit = false;

  bool operator==(const FillSwitches&) const = default;

  static FillSwitches blockFromFirst() {
    FillSwitches switches;
    switches.blockFromFirstUnit = true;
    return switches;
  }
  static FillSwitches noBlock() {
    FillSwitches switches;
    switches.block = false;
    return switches;
  }
};

// The load of one container. Cargo that does not fit is listed as unplaced;
// throws CapacityError when the load would hold more than kMaxPlacedBoxes.
// The geometry kind changes the speed, never the load; `meter`, when given,
// counts the boxes placed and may stop the fill (SearchMeter::checkStop).
ContainerLoad fillContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                            const PackOptions& options, const FillSwitches& switches = {},
                            GeometryKind geometry = kDefaultGeometry, SearchMeter* meter = nullptr);

}  // namespace boxvane::engine
