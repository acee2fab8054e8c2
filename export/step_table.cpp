/*
 * Turns one container's loading steps into CSV text, a heading row first and then one row per step
 * in the order buildLoadSteps gives them.
 */
#include "export/step_table.h"

#include "export/csv_writer.h"
#include "model/number_text.h"
#include "views/load_steps.h"

namespace boxvane::exports {

std::string stepTableCsv(const ContainerLoad& load) {
  CsvWriter csv;
  csv.addRow({"装柜步骤", "货物名称", "装柜方向", "深度方向(cm)", "宽度方向(cm)",
              "高度方向(cm)", "深度件数", "宽度件数", "高度件数", "本步装柜(件)",
              "已经装柜(件)", "本步重量(kg)"});
  for (const views::LoadStep& step : views::buildLoadSteps(load)) {
    // The cells must stay in the order of the headings above. Sizes are divided by 10 for the
    // centimetres the headings name, so 605 is shown as 60.5 cm.
    csv.addRow({
        std::to_string(step.number),
        step.boxName,
        std::string(info(step.orientation).shortLabel),
        fixedText(step.dx / 10, 2),
        fixedText(step.dy / 10, 2),
        fixedText(step.dz / 10, 2),
        std::to_string(step.countX),
        std::to_string(step.countY),
        std::to_string(step.countZ),
        std::to_string(step.count),
        std::to_string(step.cumulativeCount),
        fixedText(step.weightKg, 2),
    });
  }
  return csv.bytes();
}

}  // namespace boxvane::exports
