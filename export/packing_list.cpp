#include "export/packing_list.h"

#include "export/cargo_totals.h"
#include "export/csv_writer.h"
#include "model/number_text.h"

namespace boxvane::exports {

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
