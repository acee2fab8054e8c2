#include "export/packing_list.h"

#include <unordered_map>
#include <vector>

#include "export/csv_writer.h"
#include "model/number_text.h"

namespace boxvane::exports {
namespace {

struct CargoTotals {
  std::string boxName;  // of the first box of the type
  int count = 0;
  double volumeMm3 = 0;
  double weightKg = 0;
};

// Cargo types in the order their first box appears in the placed list.
std::vector<CargoTotals> totalsByType(const ContainerLoad& load) {
  std::vector<CargoTotals> totals;
  std::unordered_map<std::string, std::size_t> indexById;
  for (const PlacedBox& box : load.placed()) {
    const auto [it, added] = indexById.emplace(box.boxId(), totals.size());
    if (added) totals.push_back(CargoTotals{box.boxName(), 0, 0, 0});
    CargoTotals& t = totals[it->second];
    ++t.count;
    t.volumeMm3 += box.volumeMm3();
    t.weightKg += box.weightKg();
  }
  return totals;
}

}  // namespace

std::string packingListCsv(const PackingPlan& plan) {
  CsvWriter csv;
  csv.addRow({"柜号", "柜型", "货物名称", "数量", "单件体积(m³)", "单件毛重(kg)",
              "合计体积(m³)", "合计重量(kg)"});
  const auto& loads = plan.containers();
  for (std::size_t i = 0; i < loads.size(); ++i) {
    for (const CargoTotals& t : totalsByType(loads[i])) {
      csv.addRow({
          std::to_string(i + 1),
          loads[i].container().name(),
          t.boxName,
          std::to_string(t.count),
          fixedText(t.volumeMm3 / t.count / 1e9, 3),
          fixedText(t.weightKg / t.count, 2),
          fixedText(t.volumeMm3 / 1e9, 3),
          fixedText(t.weightKg, 2),
      });
    }
  }
  return csv.bytes();
}

}  // namespace boxvane::exports
