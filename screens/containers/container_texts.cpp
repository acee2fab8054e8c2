/*
 * Formats container measurements for display and for the editor's text fields. Specs hold
 * millimetres, which are divided down to metres or centimetres before fixedText rounds them.
 * Values that are not above 0 count as absent: the part, line or field text is left out instead of
 * showing a zero. volumeLine goes the other way, from typed text to numbers, and does show a zero.
 */
#include "screens/containers/container_texts.h"

#include <cmath>

#include "model/number_field.h"
#include "model/number_text.h"

namespace boxvane::screens {

std::string_view groupTitle(ContainerType type) {
  switch (type) {
    case ContainerType::sea: return "海运集装箱";
    case ContainerType::truck: return "公路货车";
    case ContainerType::rail: return "铁路车厢";
    case ContainerType::air: return "航空集装箱";
    case ContainerType::custom: return "其他";
  }
  // Reached only by a value outside the enumerators, which a cast could produce.
  return "其他";
}

std::string overwrittenText(std::string_view name) {
  return "已按新规格覆盖「" + std::string(name) + "」";
}

std::string resetQuestion(std::string_view name) {
  return "确定把「" + std::string(name) + "」恢复为内置默认规格吗？";
}

std::string deleteQuestion(std::string_view name) {
  return "确定删除「" + std::string(name) + "」吗？";
}

std::string sizeLine(const ContainerSpec& spec) {
  const auto metres = [](double mm) { return fixedText(mm / 1000, 2); };
  std::string line = metres(spec.innerLengthMm()) + " × " + metres(spec.innerWidthMm()) + " × " +
                     metres(spec.innerHeightMm()) + " m · " +
                     fixedText(spec.innerVolumeM3(), 1) + " m³";
  if (spec.maxPayloadKg() > 0) line += " · 限重 " + fixedText(spec.maxPayloadKg(), 0) + " kg";
  return line;
}

std::optional<std::string> doorLine(const ContainerSpec& spec) {
  // Written as a negated comparison so that NaN also counts as no door. Only the width decides;
  // the height is not tested.
  if (!(spec.doorWidthMm() > 0)) return std::nullopt;
  return "门框 " + fixedText(spec.doorWidthMm() / 10, 0) + " × " +
         fixedText(spec.doorHeightMm() / 10, 0) + " cm";
}

std::string centimetreText(double mm) {
  if (!(mm > 0)) return {};
  // 2345 leaves a remainder of 5 and gives "234.5". 2340.4 is not a multiple either, so it keeps
  // its decimal and gives "234.0".
  const bool wholeCentimetres = std::fmod(mm, 10.0) == 0;
  return fixedText(mm / 10, wholeCentimetres ? 0 : 1);
}

std::string wholeTextIfPositive(double value) {
  if (!(value > 0)) return {};
  return fixedText(value, 0);
}

std::string volumeLine(std::string_view lengthCm, std::string_view widthCm,
                       std::string_view heightCm) {
  const auto cm = [](std::string_view text) { return parseTypedDecimal(text).value_or(0); };
  // One unreadable field makes the whole product 0, shown as "0.00". 600, 240 and 250 give
  // 36,000,000 cubic centimetres, shown as "36.00".
  const double cubicCm = cm(lengthCm) * cm(widthCm) * cm(heightCm);
  return "容积约 " + fixedText(cubicCm / 1'000'000, 2) + " m³";
}

}  // namespace boxvane::screens
