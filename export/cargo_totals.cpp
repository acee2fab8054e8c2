/*
 * Sums a load's placed boxes per box id in one pass, listing the ids in order of first appearance.
 */
#include "export/cargo_totals.h"

#include <unordered_map>

namespace boxvane::exports {

std::vector<CargoTotals> totalsByType(const ContainerLoad& load) {
  std::vector<CargoTotals> totals;
  std::unordered_map<std::string, std::size_t> indexById;
  for (const PlacedBox& box : load.placed()) {
    // For an id already present, emplace changes nothing and returns the entry with its index.
    const auto [it, added] = indexById.emplace(box.boxId(), totals.size());
    if (added) totals.push_back(CargoTotals{box.boxName(), 0, 0, 0});
    CargoTotals& t = totals[it->second];
    ++t.count;
    t.volumeMm3 += box.volumeMm3();
    t.weightKg += box.weightKg();
  }
  return totals;
}

}  // namespace boxvane::exports
