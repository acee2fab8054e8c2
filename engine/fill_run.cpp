/*
 * Fills one container in stages: a block of one type where one is chosen, then the remaining units
 * one by one, then the gap fill for those put aside. What the gap fill leaves becomes the unplaced
 * entries. The last two stages work on one pack state, seeded with the block.
 */
#include "engine/fill_run.h"

#include "engine/block_builder.h"
#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/unit_order.h"

namespace boxvane::engine {

ContainerLoad fillContainer(const ContainerSpec& container, std::span<const PlanItem> items,
                            const PackOptions& options, const FillSwitches& switches,
                            GeometryKind geometry, SearchMeter* meter) {
  UnitList units = expandUnits(items, options, switches.itemOrder);
  if (units.empty()) return ContainerLoad(container, {}, {});

  if (meter != nullptr) meter->checkStop();
  std::vector<PlacedBox> block;
  std::optional<std::size_t> blockItem = singleTypeItem(units, items);
  if (blockItem) {
    // One type only: its block, whatever the switch says.
    block = buildBlock(items[*blockItem].box(), container, options, units.size());
    // A shorter block, even an empty one, falls through: the rest is tried unit by unit.
    if (static_cast<std::int64_t>(block.size()) == units.size()) {
      if (meter != nullptr) meter->placed(static_cast<std::int64_t>(block.size()));
      return ContainerLoad(container, std::move(block), {});
    }
  } else if (switches.block) {
    if (const auto pick = pickBlockType(units, items, switches.blockFromFirstUnit)) {
      blockItem = pick->item;
      block = buildBlock(items[pick->item].box(), container, options, pick->count);
    }
  }

  const BoxType* seedBox = blockItem ? &items[*blockItem].box() : nullptr;
  // Read before the block is moved into the state, since fillGaps needs it afterwards.
  const std::size_t seedCount = block.size();
  if (!block.empty()) {
    if (meter != nullptr) meter->placed(static_cast<std::int64_t>(block.size()));
    // Of 10 units with 6 in the block, 4 go on; otherwise those 6 would be placed twice.
    units = units.withoutFirstOf(items, seedBox->id(), static_cast<std::int64_t>(block.size()));
  }
  // A null seedBox means no type was picked, so the block is empty and the pointer is not
  // dereferenced.
  ContainerPackState state =
      block.empty() ? ContainerPackState(container, options, geometry)
                    : ContainerPackState(container, options, *seedBox, std::move(block), geometry);
  const UnitList aside = placeUnits(state, units, items, kMaxPlacedBoxes, meter);
  GapFillResult filled = fillGaps(state, seedCount, aside, items, kMaxPlacedBoxes, meter);
  return ContainerLoad(container, std::move(filled.placed),
                       unplacedEntries(filled.left, items, container));
}

}  // namespace boxvane::engine
