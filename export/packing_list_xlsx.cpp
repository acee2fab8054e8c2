/*
 * Lays the plan out as a workbook, the summary sheet first and then a sheet per container in plan
 * order. Both sheet writers work downwards from the header in row 0 with one running `row`, so
 * their blocks must stay in sequence. Volumes and weights are rounded before they are stored.
 * Column totals are formulas over the stored cells, each passed along with the sum worked out
 * here, so the two have to agree.
 */
#include "export/packing_list_xlsx.h"

#include <vector>

#include "export/cargo_totals.h"
#include "export/xlsx_book.h"
#include "model/date_time.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "model/weight_distribution.h"

namespace boxvane::exports {
namespace {

// Columns of a container sheet.
enum ItemColumn { itemName, itemCount, unitVolume, unitWeight, totalVolume, totalWeight,
                  // The values are zero-based column indices, and the last name is the number of
                  // columns. Their order must match the header texts, and ranges such as itemCount
                  // to totalWeight cover whatever stands between.
                  itemColumnCount };

// Columns of the summary sheet.
enum SummaryColumn {
  sumNumber, sumType, sumSize, sumCount, sumVolume, sumWeight, sumUtilisation, sumLoadRatio,
  sumLeft, sumCogX, sumCogY, sumCogZ, sumBack, sumFront, sumLeftHalf, sumRightHalf, sumWarning,
  summaryColumnCount
};

// "2026-03-07 09:15".
std::string minuteText(const LocalDateTime& at) {
  // The first 16 characters of 2026-03-07T09:15:05 end with the minute, and the separator at index
  // 10 becomes a space. The size check keeps that index inside a shorter text.
  std::string text = at.toIso().substr(0, 16);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

double sharePercent(double share) { return roundPercent(share * 100); }

std::string sizeText(const ContainerSpec& c) {
  return fixedText(c.innerLengthMm(), 0) + " × " + fixedText(c.innerWidthMm(), 0) + " × " +
         fixedText(c.innerHeightMm(), 0);
}

std::string sumFormula(int col, int firstRow, int lastRow) {
  // Rows and columns count from 0: column 1 with rows 1 to 3 gives =SUM(B2:B4).
  return "=SUM(" + cellName(firstRow, col) + ":" + cellName(lastRow, col) + ")";
}

void writeContainerSheet(XlsxSheet sheet, const ContainerLoad& load) {
  const char* headers[itemColumnCount] = {"货物名称", "数量", "单件体积(m³)", "单件毛重(kg)",
                                          "合计体积(m³)", "合计重量(kg)"};
  for (int c = 0; c < itemColumnCount; ++c) sheet.text(0, c, headers[c], CellStyle::header);
  sheet.columnWidth(itemName, itemName, 28);
  sheet.columnWidth(itemCount, totalWeight, 14);
  sheet.freezeHeaderRow();

  int row = 1;
  int count = 0;
  double volume = 0, weight = 0;
  for (const CargoTotals& t : totalsByType(load)) {
    // The same rounding as the CSV packing list, so both files agree.
    const double rowVolume = roundHalfAway(t.volumeMm3 / 1e9, 3);
    const double rowWeight = roundHalfAway(t.weightKg, 2);
    sheet.text(row, itemName, t.boxName);
    sheet.number(row, itemCount, t.count, CellStyle::integer);
    // Divided from the raw total, not the rounded one: two boxes of 0.0014 m³ total 0.0028, shown
    // as 0.003, yet the unit figure must be 0.001 and not half of 0.003.
    sheet.number(row, unitVolume, roundHalfAway(t.volumeMm3 / t.count / 1e9, 3),
                 CellStyle::decimal3);
    sheet.number(row, unitWeight, roundHalfAway(t.weightKg / t.count, 2), CellStyle::decimal2);
    sheet.number(row, totalVolume, rowVolume, CellStyle::decimal3);
    sheet.number(row, totalWeight, rowWeight, CellStyle::decimal2);
    count += t.count;
    // Adds the rounded figures, as the formula below adds the cells.
    volume += rowVolume;
    weight += rowWeight;
    ++row;
  }
  // With three types, rows 1 to 3 are filled, `row` is 4 and `last` is 3. With none, `last` is 0,
  // and a range from 1 to 0 would take in the total's own cell, so plain zeros are written
  // instead.
  const int last = row - 1;
  sheet.text(row, itemName, "合计", CellStyle::totalText);
  if (last >= 1) {
    sheet.formula(row, itemCount, sumFormula(itemCount, 1, last), count, CellStyle::totalInteger);
    // The second rounding removes binary residue, as 0.1 + 0.2 is not exactly 0.3 in doubles.
    sheet.formula(row, totalVolume, sumFormula(totalVolume, 1, last), roundHalfAway(volume, 3),
                  CellStyle::totalDecimal3);
    sheet.formula(row, totalWeight, sumFormula(totalWeight, 1, last), roundHalfAway(weight, 2),
                  CellStyle::totalDecimal2);
  } else {
    sheet.number(row, itemCount, 0, CellStyle::totalInteger);
    sheet.number(row, totalVolume, 0, CellStyle::totalDecimal3);
    sheet.number(row, totalWeight, 0, CellStyle::totalDecimal2);
  }

  // Cargo that did not fit, under the table.
  if (!load.unplaced().empty()) {
    // Leaves one blank row under the totals. The loop steps `row` before it writes, so the entries
    // start right below this header.
    row += 2;
    sheet.text(row, itemName, "未装入货物", CellStyle::header);
    sheet.text(row, itemCount, "数量", CellStyle::header);
    sheet.text(row, unitVolume, "原因", CellStyle::header);
    for (const UnplacedEntry& e : load.unplaced()) {
      ++row;
      sheet.text(row, itemName, e.boxName());
      sheet.number(row, itemCount, e.remainder(), CellStyle::integer);
      sheet.text(row, unitVolume, e.reason());
    }
  }
}

void writeSummary(XlsxSheet sheet, const PackingPlan& plan) {
  const char* headers[summaryColumnCount] = {
      "柜号", "柜型", "内尺寸(mm)", "件数", "合计体积(m³)", "合计重量(kg)", "体积利用率(%)",
      "载重率(%)", "未装入(件)", "重心 X(mm)", "重心 Y(mm)", "重心 Z(mm)", "后半重量(%)",
      "前半重量(%)", "左半重量(%)", "右半重量(%)", "重心提示"};
  for (int c = 0; c < summaryColumnCount; ++c) sheet.text(0, c, headers[c], CellStyle::header);
  sheet.columnWidth(sumNumber, sumNumber, 7);
  sheet.columnWidth(sumType, sumType, 22);
  sheet.columnWidth(sumSize, sumSize, 20);
  sheet.columnWidth(sumCount, sumRightHalf, 12);
  sheet.columnWidth(sumWarning, sumWarning, 12);
  sheet.freezeHeaderRow();

  const auto& loads = plan.containers();
  int row = 1;
  for (std::size_t i = 0; i < loads.size(); ++i, ++row) {
    const ContainerLoad& load = loads[i];
    const ContainerSpec& c = load.container();
    sheet.number(row, sumNumber, static_cast<double>(i + 1), CellStyle::integer);
    sheet.text(row, sumType, c.name());
    sheet.text(row, sumSize, sizeText(c));
    sheet.number(row, sumCount, static_cast<double>(load.placed().size()), CellStyle::integer);
    sheet.number(row, sumVolume, roundHalfAway(load.usedVolumeM3(), 3), CellStyle::decimal3);
    sheet.number(row, sumWeight, roundHalfAway(load.totalWeightKg(), 2), CellStyle::decimal2);
    sheet.number(row, sumUtilisation, load.utilization(), CellStyle::decimal1);
    // Without a positive payload there is nothing to divide by, and the cell stays empty.
    if (c.maxPayloadKg() > 0) {
      sheet.number(row, sumLoadRatio, roundPercent(load.totalWeightKg() * 100 / c.maxPayloadKg()),
                   CellStyle::decimal1);
    }
    sheet.number(row, sumLeft, load.unplacedCount(), CellStyle::integer);
    const WeightDistribution w = weightDistribution(load);
    // Without a centre of gravity the eight cells from sumCogX to sumWarning stay empty, so they
    // cannot be mistaken for a measured 0.
    if (w.centre) {
      sheet.number(row, sumCogX, roundHalfAway(w.centre->xMm), CellStyle::integer);
      sheet.number(row, sumCogY, roundHalfAway(w.centre->yMm), CellStyle::integer);
      sheet.number(row, sumCogZ, roundHalfAway(w.centre->zMm), CellStyle::integer);
      sheet.number(row, sumBack, sharePercent(w.backShare), CellStyle::decimal1);
      sheet.number(row, sumFront, sharePercent(w.frontShare), CellStyle::decimal1);
      sheet.number(row, sumLeftHalf, sharePercent(w.leftShare), CellStyle::decimal1);
      sheet.number(row, sumRightHalf, sharePercent(w.rightShare), CellStyle::decimal1);
      sheet.text(row, sumWarning, w.offBalance() ? std::string(kOffBalanceWarning) : "正常");
    }
  }

  const int last = row - 1;
  sheet.text(row, sumNumber, "合计", CellStyle::totalText);
  // Captures `row` by reference, so its calls must come before `row` moves on to the plan's name
  // and time.
  const auto total = [&](int col, double value, CellStyle style) {
    if (last >= 1) {
      sheet.formula(row, col, sumFormula(col, 1, last), value, style);
    } else {
      sheet.number(row, col, 0, style);
    }
  };
  double volume = 0, weight = 0;
  for (const ContainerLoad& load : loads) {
    // Summed from the rounded figures: two containers of 10.0004 m³ show 10.000 each and total
    // 20.000, while the raw sum would round to 20.001.
    volume += roundHalfAway(load.usedVolumeM3(), 3);
    weight += roundHalfAway(load.totalWeightKg(), 2);
  }
  total(sumCount, plan.placedCount(), CellStyle::totalInteger);
  total(sumVolume, roundHalfAway(volume, 3), CellStyle::totalDecimal3);
  total(sumWeight, roundHalfAway(weight, 2), CellStyle::totalDecimal2);
  // The containers' percentages cannot be added up, so the plan's own figure is written as a
  // number and not as a formula.
  sheet.number(row, sumUtilisation, plan.utilization(), CellStyle::totalDecimal1);
  total(sumLeft, plan.unplacedCount(), CellStyle::totalInteger);

  row += 2;
  sheet.text(row, sumNumber, "方案");
  sheet.text(row, sumType, plan.name());
  ++row;
  sheet.text(row, sumNumber, "时间");
  sheet.text(row, sumType, minuteText(plan.createdAt()));
}

}  // namespace

std::string containerSheetName(std::size_t index, const ContainerLoad& load) {
  // The leading number keeps two containers of one type apart, as in 1 40HQ and 2 40HQ; a workbook
  // cannot hold two sheets of the same name.
  return xlsxSheetName(std::to_string(index + 1) + " " + load.container().name());
}

std::string packingListXlsx(const PackingPlan& plan) {
  XlsxBook book;
  writeSummary(book.addSheet(kSummarySheetName), plan);
  const auto& loads = plan.containers();
  for (std::size_t i = 0; i < loads.size(); ++i) {
    writeContainerSheet(book.addSheet(containerSheetName(i, loads[i])), loads[i]);
  }
  return book.finish();
}

}  // namespace boxvane::exports
