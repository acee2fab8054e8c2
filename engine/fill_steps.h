#pragma once
// The steps of filling one container, shared by the one-container fill run
// and the multi-container planner: the single-type test, the choice of the
// block type, placing units one by one, and the cargo left over.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/engine_limits.h"
#include "engine/search_meter.h"
#include "engine/unit_list.h"
#include "model/container_spec.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::engine {

// The item of the first unit when every unit has its box id, load dimensions
// and gross weight; nothing otherwise or when there are no units.
std::optional<std::size_t> singleTypeItem(const UnitList& units, std::span<const PlanItem> items);

// The box type a block is built of (the item of its first unit) and how many
// units of its id there are.
struct BlockPick {
  std::size_t item = 0;
  std::int64_t count = 0;
};

// fromFirstUnit: the first unit's type when it has at least 2 units.
// Otherwise the dominant type: with at least 4 units of at least 2 box ids,
// the id with the most units (the first seen on equal counts), if at least 2.
std::optional<BlockPick> pickBlockType(const UnitList& units, std::span<const PlanItem> items,
                                       bool fromFirstUnit);

// A fill of more than kManyUnits units in more shapes than kManyShapes (by
// sorted load dimensions) stops trying after kFailureRun tries in a row
// place nothing: with thousands of one-box lines of as many sizes, almost
// every unit after the container is full would settle at every point in
// vain, and each container's fill would cost as much as all the units left.
// The units put aside untried go to the gap pass, which tries each of them
// at every place the room leaves, so none that fits is reported as having
// no room. Jobs of fewer units or shapes fill as before; the switch is
// counted, never timed, so a job fills alike on every machine and thread
// count.
inline constexpr std::size_t kManyShapes = 128;
inline constexpr std::int64_t kManyUnits = 1000;
inline constexpr int kFailureRun = 6;

// How many shapes (sorted load dimensions) the units come in.
std::size_t shapeCount(const UnitList& units, std::span<const PlanItem> items);

// Tries the units in order; after a failure, the following units of the
// failed box id are put aside untried until a unit of another id has been
// tried. With cargo in many shapes, a long enough run of failed tries puts
// every unit after it aside untried (the gap pass tries them). Returns the
// units put aside, in order. Throws CapacityError when the
// state would hold more than `placedLimit` boxes. `meter`, when given, counts
// each box placed and is checked for a stop before each unit is tried.
UnitList placeUnits(ContainerPackState& state, const UnitList& units,
                    std::span<const PlanItem> items, std::int64_t placedLimit = kMaxPlacedBoxes,
                    SearchMeter* meter = nullptr);

// One entry per box id of the units, in order of first appearance: requested
// is the quantity of the first item with that id, remainder the units, and
// the reason why the type could not be loaded into the container.
std::vector<UnplacedEntry> unplacedEntries(const UnitList& units, std::span<const PlanItem> items,
                                           const ContainerSpec& container);

}  // namespace boxvane::engine
