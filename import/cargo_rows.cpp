/*
 * Reads table rows into cargo rows and words what is wrong with each. readCargoRows first looks
 * for reasons to import nothing at all, then gives each row after the header to its own RowReader,
 * which goes on after a problem so that a row can collect several. Rows with problems stay in the
 * result and are counted as skipped. Repeated names are found in readCargoRows, because a
 * RowReader sees a single row.
 */
#include "import/cargo_rows.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "import/cell_values.h"
#include "import/size_text.h"
#include "import/unit_text.h"
#include "model/number_text.h"

namespace boxvane::import {
namespace {

// Both limits are also written out in the messages of readStackClass and readQuantity, so they
// change together; kMaxQuantity has to fit an int.
constexpr int kMaxStackClass = 100;
constexpr int kMaxQuantity = 1'000'000;

// Millimetres and kilograms to the micrometre and milligram, so that unit
// conversions do not leave 599.9999999 in the library file.
double tidy(double value) { return std::round(value * 1000.0) / 1000.0; }

// Serves one row: check empty(), call read() once, then take out. It keeps references to the row,
// mapping and units, which must outlive it.
class RowReader {
 public:
  RowReader(const SourceRow& row, const ColumnMapping& mapping, const UnitDefaults& units)
      : row_(row), mapping_(mapping), units_(units) {
    out.rowNumber = row.number;
  }

  CargoRow out;

  bool empty() const {
    // Only mapped columns count, so a row holding nothing but a remark in an unmapped column is
    // passed over without a problem.
    for (int c : mapping_.columns) {
      if (c != kNoColumn && row_.at(c) != nullptr) return false;
    }
    return true;
  }

  void read() {
    out.name = trimBlanks(text(ImportField::name));
    if (formulaOnly(ImportField::name)) {
      problemFormula(ImportField::name);
    } else if (out.name.empty()) {
      problem("缺少名称");
    }
    out.description = trimBlanks(text(ImportField::description));
    // The units come first because millimetres and readWeight use them, and the size cell comes
    // before the three dimensions, which may take their numbers from it.
    readUnits();
    readSizeCell();
    out.lengthMm = dimension(ImportField::length, 0);
    out.widthMm = dimension(ImportField::width, 1);
    out.heightMm = dimension(ImportField::height, 2);
    readWeight();
    readQuantity();
    readStackClass();
    readUpright();
    readColour();
  }

 private:
  const SourceCell* cell(ImportField f) const {
    const int c = mapping_.column(f);
    return c == kNoColumn ? nullptr : row_.at(c);
  }
  std::string text(ImportField f) const {
    const SourceCell* c = cell(f);
    return c != nullptr ? c->text : std::string();
  }
  bool formulaOnly(ImportField f) const {
    const SourceCell* c = cell(f);
    return c != nullptr && c->formulaWithoutValue;
  }
  std::string label(ImportField f) const { return std::string(info(f).label); }
  void problem(const std::string& words) {
    out.problems.push_back("第 " + std::to_string(row_.number) + " 行：" + words);
  }
  void problemFormula(ImportField f) {
    problem(label(f) + "是公式，文件里没有它的计算结果（请用 Excel 打开并保存后再导入）");
  }

  void readUnits() {
    // From weakest to strongest: the default, the unit in the heading, the unit in the row's own
    // unit column. A unit written inside a value overrides all of these later.
    out.lengthUnit = mapping_.headerLengthUnit.value_or(units_.length);
    out.weightUnit = mapping_.headerWeightUnit.value_or(units_.weight);
    if (const std::string t = trimBlanks(text(ImportField::lengthUnit)); !t.empty()) {
      if (auto unit = lengthUnitFromText(t)) {
        out.lengthUnit = *unit;
      } else {
        problem("尺寸单位“" + t + "”无法识别（可用 mm、cm、m、in）");
      }
    }
    if (const std::string t = trimBlanks(text(ImportField::weightUnit)); !t.empty()) {
      if (auto unit = weightUnitFromText(t)) {
        out.weightUnit = *unit;
      } else {
        problem("重量单位“" + t + "”无法识别（可用 kg、lb）");
      }
    }
  }

  bool fromSizeCell(ImportField f) const {
    // Decided for each dimension alone: with size and height columns mapped, length and width come
    // from the size cell and height from its own column.
    return mapping_.column(f) == kNoColumn && mapping_.column(ImportField::size) != kNoColumn;
  }

  // The one size cell, read once so that its problem is told once.
  void readSizeCell() {
    const ImportField f = ImportField::size;
    if (!fromSizeCell(ImportField::length) && !fromSizeCell(ImportField::width) &&
        !fromSizeCell(ImportField::height)) {
      return;
    }
    if (formulaOnly(f)) return problemFormula(f);
    const std::string t = trimBlanks(text(f));
    if (t.empty()) return problem("缺少" + label(f));
    sizeCell_ = splitSizeText(t);
    if (!sizeCell_) problem(label(f) + "“" + t + "”不是“长×宽×高”的写法");
  }

  // `index`: where the size stands in a size cell (length, width, height).
  double dimension(ImportField f, std::size_t index) {
    // A size cell that gave no numbers has been reported by readSizeCell, so 0 is returned without
    // another problem. The zeros below are placeholders too, each in a row that already has a
    // problem.
    if (fromSizeCell(f)) return sizeCell_ ? millimetres(f, (*sizeCell_)[index]) : 0;
    if (formulaOnly(f)) {
      problemFormula(f);
      return 0;
    }
    const std::string t = trimBlanks(text(f));
    if (t.empty()) {
      problem("缺少" + label(f));
      return 0;
    }
    const auto number = readNumber(t);
    if (!number) {
      problem(label(f) + "不是数字");
      return 0;
    }
    return millimetres(f, *number);
  }

  // A size read as a number, in millimetres; its own unit wins.
  double millimetres(ImportField f, const NumberWithUnit& number) {
    LengthUnit unit = out.lengthUnit;
    if (!number.unit.empty()) {
      const auto own = lengthUnitFromText(number.unit);
      if (!own) {
        problem(label(f) + "不是数字");
        return 0;
      }
      unit = *own;
    }
    // Written as a negation so that NaN is refused too.
    if (!(number.value > 0)) {
      problem(label(f) + "必须大于 0");
      return 0;
    }
    return tidy(number.value * info(unit).mmPerUnit);
  }

  void readWeight() {
    const ImportField f = ImportField::grossWeight;
    if (formulaOnly(f)) return problemFormula(f);
    const std::string t = trimBlanks(text(f));
    if (t.empty()) return;  // unknown weight: 0, as the editor takes it
    const auto number = readNumber(t);
    WeightUnit unit = out.weightUnit;
    if (number && !number->unit.empty()) {
      const auto own = weightUnitFromText(number->unit);
      if (!own) return problem(label(f) + "不是数字");
      unit = *own;
    }
    if (!number) return problem(label(f) + "不是数字");
    if (number->value < 0) return problem(label(f) + "不能为负数");
    // At 0.45359237 kg to the pound, 10 lb are 4.5359237 kg and are stored as 4.536.
    out.grossWeightKg = tidy(number->value * info(unit).kgPerUnit);
  }

  // A whole number in [0, max], else a problem with `what`.
  std::optional<long long> wholeNumber(ImportField f, const std::string& notWhole) {
    if (formulaOnly(f)) {
      problemFormula(f);
      return std::nullopt;
    }
    const std::string t = trimBlanks(text(f));
    // An empty cell is no problem here: the quantity then stays unset and the stack class keeps
    // its default of 80.
    if (t.empty()) return std::nullopt;
    const auto number = readNumber(t);
    if (!number || (!number->unit.empty() && f != ImportField::quantity)) {
      problem(notWhole);
      return std::nullopt;
    }
    // 12.0 passes and 12.5 does not. The bound of 1e15 keeps the cast to long long in range and
    // lies below 2^53, up to which a double holds every whole number exactly.
    if (number->value != std::floor(number->value) || std::abs(number->value) > 1e15) {
      problem(notWhole);
      return std::nullopt;
    }
    // Negative numbers still get through; each caller checks its own range.
    return static_cast<long long>(number->value);
  }

  void readQuantity() {
    // "12 箱", "12 ctns": the word after the number is the packaging.
    const auto n = wholeNumber(ImportField::quantity, "数量不是整数");
    if (!n) return;
    if (*n < 0) return problem("数量不能为负数");
    if (*n > kMaxQuantity) return problem("数量超过 1000000");
    out.quantity = static_cast<int>(*n);
  }

  void readStackClass() {
    const std::string notValid = "堆码等级不是 0 到 100 的整数";
    const auto n = wholeNumber(ImportField::stackClass, notValid);
    if (!n) return;
    if (*n < 0 || *n > kMaxStackClass) return problem(notValid);
    out.stackClass = static_cast<int>(*n);
  }

  void readUpright() {
    const std::string t = trimBlanks(text(ImportField::uprightOnly));
    if (t.empty()) return;
    const auto yes = readYesNo(t);
    // Tests whether an answer was read, not what it was: 否 is a valid answer holding false.
    if (!yes) return problem("“仅正放”一栏的“" + t + "”无法识别（可用 是 / 否）");
    out.uprightOnly = *yes;
  }

  void readColour() {
    const std::string t = trimBlanks(text(ImportField::color));
    if (t.empty()) return;
    // Qualified because the member of the same name hides the function in the namespace.
    const auto colour = import::readColour(t);
    if (!colour) return problem("颜色“" + t + "”无法识别（可用 #RRGGBB）");
    out.colour = *colour;
  }

  const SourceRow& row_;
  const ColumnMapping& mapping_;
  const UnitDefaults& units_;
  std::optional<std::array<NumberWithUnit, 3>> sizeCell_;
};

std::string missingColumns(const ColumnMapping& mapping) {
  std::string missing;
  for (const auto& field : kImportFields) {
    if (!needsColumn(mapping, field.field) || mapping.column(field.field) != kNoColumn) continue;
    if (!missing.empty()) missing += "、";
    missing += field.label;
  }
  return missing;
}

}  // namespace

CargoRows readCargoRows(const SourceTable& table, const ColumnMapping& mapping,
                        const UnitDefaults& units) {
  CargoRows result;
  if (table.rows.empty()) {
    result.blocker = "文件中没有数据";
    return result;
  }
  if (const std::string missing = missingColumns(mapping); !missing.empty()) {
    result.blocker = "请为 " + missing + " 选择列";
    return result;
  }
  std::unordered_map<std::string, int> firstRowOfName;
  // The sum is taken as int before the cast, so a headerRow of -1 starts at row 0.
  for (std::size_t r = static_cast<std::size_t>(mapping.headerRow + 1); r < table.rows.size(); ++r) {
    RowReader reader(table.rows[r], mapping, units);
    if (reader.empty()) continue;
    reader.read();
    CargoRow row = std::move(reader.out);
    if (!row.name.empty()) {
      // The first row keeps the name, even if it has problems of its own, and later ones are
      // refused with its number. Names compare as trimmed text, case included. This has to come
      // before the count below, which depends on the problems.
      const auto [it, fresh] = firstRowOfName.emplace(row.name, row.rowNumber);
      if (!fresh) {
        row.problems.push_back("第 " + std::to_string(row.rowNumber) + " 行：名称“" + row.name +
                               "”与第 " + std::to_string(it->second) + " 行重复");
      }
    }
    (row.ok() ? result.okCount : result.skippedCount) += 1;
    result.rows.push_back(std::move(row));
  }
  // When rows exist but all have problems there is no blocker, only an okCount of 0.
  if (result.rows.empty()) result.blocker = "没有可导入的数据行";
  return result;
}

std::string importSummary(int okCount, int skippedCount) {
  std::string text = "导入 " + std::to_string(okCount) + " 种货物";
  if (skippedCount > 0) text += "，跳过 " + std::to_string(skippedCount) + " 行";
  return text;
}

}  // namespace boxvane::import
