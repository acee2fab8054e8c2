/*
 * Writes the packing list as CSV in one pass over the containers, then the totals and the cargo
 * left over. Each row from totalsByType is added both to the fleet's sums and to its container's,
 * and only afterwards does the mode decide which of them are printed. The sums go through
 * WrittenSum, so they match the rounded figures in the rows and not the raw ones.
 */
#include "export/packing_list.h"

#include <cmath>

#include "export/cargo_totals.h"
#include "export/csv_writer.h"
#include "model/number_text.h"

namespace boxvane::exports {
namespace {

// A sum of figures as they are written with `decimals` decimals, kept in
// whole units of the last decimal so adding many rows cannot drift.
class WrittenSum {
 public:
  explicit WrittenSum(int decimals) : decimals_(decimals), scale_(std::pow(10.0, decimals)) {}

  // The value's text, counted as written.
  std::string add(double value) {
    const std::string text = fixedText(value, decimals_);
    // With 3 decimals, 0.0014 is written as 0.001 and adds 1 unit; three such rows total 0.003,
    // while the raw sum would print 0.004. Text that does not parse adds 0.
    units_ += std::llround(parseDecimal(text).value_or(0) * scale_);
    return text;
  }
  std::string text() const { return fixedText(static_cast<double>(units_) / scale_, decimals_); }

 private:
  int decimals_;
  double scale_;
  long long units_ = 0;
};

struct Totals {
  long long count = 0;
  // The decimals must match those of the rows' total columns, 3 for volume and 2 for weight.
  WrittenSum volume{3};
  WrittenSum weight{2};
};

std::vector<std::string> totalsRow(std::string label, std::string second, const Totals& t) {
  return {std::move(label), std::move(second), "", std::to_string(t.count), "", "",
          t.volume.text(), t.weight.text()};
}

}  // namespace

std::string packingListCsv(const PackingPlan& plan, PlanContainers containers) {
  CsvWriter csv;
  csv.addRow({"柜号", "柜型", "货物名称", "数量", "单件体积(m³)", "单件毛重(kg)",
              "合计体积(m³)", "合计重量(kg)"});
  const auto& loads = plan.containers();
  Totals fleet;
  std::vector<Totals> perContainer(loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    for (const CargoTotals& t : totalsByType(loads[i])) {
      const double volume = t.volumeMm3 / 1e9;
      for (Totals* sum : {&fleet, &perContainer[i]}) {
        sum->count += t.count;
        sum->volume.add(volume);
        sum->weight.add(t.weightKg);
      }
      csv.addRow({
          std::to_string(i + 1),
          loads[i].container().name(),
          t.boxName,
          std::to_string(t.count),
          fixedText(t.volumeMm3 / t.count / 1e9, 3),
          fixedText(t.weightKg / t.count, 2),
          fixedText(volume, 3),
          fixedText(t.weightKg, 2),
      });
    }
  }

  if (containers == PlanContainers::fleet) {
    csv.addRow(totalsRow("合计", "共 " + std::to_string(loads.size()) + " 柜", fleet));
  } else {
    for (std::size_t i = 0; i < loads.size(); ++i) {
      csv.addRow(totalsRow("方案 " + std::to_string(i + 1) + " 合计", loads[i].container().name(),
                           perContainer[i]));
    }
  }

  bool anyLeft = false;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    for (const UnplacedEntry& entry : loads[i].unplaced()) {
      // Skipped before the header test, so the block appears only when something is really left
      // over.
      if (entry.remainder() <= 0) continue;
      if (!anyLeft) {
        // A row without fields adds only its line break, which leaves the blank line.
        csv.addRow({});
        csv.addRow({"柜号", "柜型", "未装入货物", "数量", "原因"});
        anyLeft = true;
      }
      csv.addRow({std::to_string(i + 1), loads[i].container().name(), entry.boxName(),
                  std::to_string(entry.remainder()), entry.reason()});
    }
  }
  return csv.bytes();
}

}  // namespace boxvane::exports
