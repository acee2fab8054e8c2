/*
 * Turns a header text into a field, plus a unit if one is named, by folding the text and comparing
 * it with a fixed list of aliases. matchHeader tries the whole text first and only then splits off
 * a unit in brackets or after a slash. A result of nothing matters as much as a match, because
 * detectMapping counts the fields matched in a row to tell a header from data.
 */
#include "import/header_match.h"

#include <array>
#include <string>
#include <utility>

#include "import/unit_text.h"

namespace boxvane::import {
namespace {

// The text is compared byte for byte with foldText's result, so an entry with a capital letter or
// a blank would never match.
struct Alias {
  std::string_view text;  // folded: lower case, no blanks
  ImportField field;
};

// The array size must follow the number of entries. If it is too large, the code still compiles,
// but the spare entries have empty text and the first enumerator, name, so a header such as
// "*(cm)", whose name part ends up empty, would match as a name.
constexpr std::array<Alias, 105> kAliases{{
    {"名称", ImportField::name}, {"品名", ImportField::name}, {"货物", ImportField::name},
    {"货物名称", ImportField::name}, {"货名", ImportField::name}, {"产品", ImportField::name},
    {"产品名称", ImportField::name}, {"商品", ImportField::name}, {"商品名称", ImportField::name},
    {"物品", ImportField::name}, {"物料名称", ImportField::name}, {"箱型", ImportField::name},
    {"name", ImportField::name}, {"item", ImportField::name}, {"itemname", ImportField::name},
    {"cargo", ImportField::name}, {"cargoname", ImportField::name}, {"product", ImportField::name},
    {"productname", ImportField::name}, {"goods", ImportField::name},
    {"备注", ImportField::description}, {"描述", ImportField::description},
    {"说明", ImportField::description}, {"remark", ImportField::description},
    {"remarks", ImportField::description}, {"note", ImportField::description},
    {"notes", ImportField::description}, {"description", ImportField::description},
    {"长", ImportField::length}, {"长度", ImportField::length}, {"箱长", ImportField::length},
    {"外箱长", ImportField::length}, {"l", ImportField::length}, {"len", ImportField::length},
    {"length", ImportField::length},
    {"宽", ImportField::width}, {"宽度", ImportField::width}, {"箱宽", ImportField::width},
    {"外箱宽", ImportField::width}, {"w", ImportField::width}, {"wid", ImportField::width},
    {"width", ImportField::width},
    {"高", ImportField::height}, {"高度", ImportField::height}, {"箱高", ImportField::height},
    {"外箱高", ImportField::height}, {"h", ImportField::height}, {"hgt", ImportField::height},
    {"height", ImportField::height},
    {"尺寸", ImportField::size}, {"规格", ImportField::size}, {"外箱尺寸", ImportField::size},
    {"箱规", ImportField::size}, {"尺寸规格", ImportField::size}, {"长宽高", ImportField::size},
    {"长×宽×高", ImportField::size}, {"长*宽*高", ImportField::size},
    {"size", ImportField::size}, {"dimension", ImportField::size},
    {"dimensions", ImportField::size}, {"dims", ImportField::size},
    {"l×w×h", ImportField::size}, {"l*w*h", ImportField::size},
    {"lxwxh", ImportField::size},
    {"单位", ImportField::lengthUnit}, {"尺寸单位", ImportField::lengthUnit},
    {"长度单位", ImportField::lengthUnit}, {"unit", ImportField::lengthUnit},
    {"lengthunit", ImportField::lengthUnit}, {"dimensionunit", ImportField::lengthUnit},
    {"毛重", ImportField::grossWeight}, {"重量", ImportField::grossWeight},
    {"单重", ImportField::grossWeight}, {"单件毛重", ImportField::grossWeight},
    {"单箱毛重", ImportField::grossWeight}, {"weight", ImportField::grossWeight},
    {"grossweight", ImportField::grossWeight}, {"gw", ImportField::grossWeight},
    {"g.w.", ImportField::grossWeight},
    {"重量单位", ImportField::weightUnit}, {"weightunit", ImportField::weightUnit},
    {"数量", ImportField::quantity}, {"件数", ImportField::quantity},
    {"箱数", ImportField::quantity}, {"个数", ImportField::quantity},
    {"qty", ImportField::quantity}, {"quantity", ImportField::quantity},
    {"pcs", ImportField::quantity}, {"count", ImportField::quantity},
    {"cartons", ImportField::quantity}, {"ctns", ImportField::quantity},
    {"堆码等级", ImportField::stackClass}, {"堆码", ImportField::stackClass},
    {"stackclass", ImportField::stackClass}, {"stacking", ImportField::stackClass},
    {"仅正放", ImportField::uprightOnly}, {"只能正放", ImportField::uprightOnly},
    {"正放", ImportField::uprightOnly}, {"向上", ImportField::uprightOnly},
    {"upright", ImportField::uprightOnly}, {"uprightonly", ImportField::uprightOnly},
    {"thissideup", ImportField::uprightOnly},
    {"颜色", ImportField::color}, {"color", ImportField::color}, {"colour", ImportField::color},
}};

// Marks of required columns and trailing colons: "名称 *", "Qty:".
std::string withoutMarks(std::string text) {
  while (!text.empty() && (text.back() == '*' || text.back() == ':')) text.pop_back();
  // This colon takes three bytes in UTF-8, so it is compared as a string and cut off whole.
  if (text.size() >= 3 && text.compare(text.size() - 3, 3, "：") == 0) text.resize(text.size() - 3);
  return text;
}

// "长度(cm)" -> ("长度", "cm"); "weight/lb" -> ("weight", "lb"); else no unit.
std::pair<std::string, std::string> splitUnit(const std::string& folded) {
  for (const char* open : {"(", "["}) {
    const auto at = folded.rfind(open);
    // A name must stand before the bracket. In "毛重(kg)" the name takes 6 bytes, so at is 6 and
    // substr(7, 10 - 6 - 2) gives "kg".
    if (at != std::string::npos && at > 0 && (folded.back() == ')' || folded.back() == ']')) {
      return {folded.substr(0, at), folded.substr(at + 1, folded.size() - at - 2)};
    }
  }
  const auto slash = folded.rfind('/');
  // The last slash splits the text, but one at the very start does not, as no name would be left.
  if (slash != std::string::npos && slash > 0) {
    return {folded.substr(0, slash), folded.substr(slash + 1)};
  }
  return {folded, std::string()};
}

std::optional<ImportField> fieldOf(std::string_view folded) {
  for (const auto& alias : kAliases) {
    // Only the whole text counts: "货物a" is no header, although it begins with an alias.
    if (alias.text == folded) return alias.field;
  }
  return std::nullopt;
}

}  // namespace

std::optional<HeaderMatch> matchHeader(std::string_view header) {
  // Folding comes first because it drops blanks, which could otherwise hide a mark at the end.
  const std::string folded = withoutMarks(foldText(header));
  if (folded.empty()) return std::nullopt;
  // This is the only way a header without a unit is accepted, since the split below requires text
  // after the name.
  if (auto field = fieldOf(folded)) return HeaderMatch{*field, std::nullopt, std::nullopt};
  const auto [base, unitText] = splitUnit(folded);
  // Marks can also stand before the unit: "长*(cm)" leaves "长*", then "长".
  const auto field = fieldOf(withoutMarks(base));
  // Empty brackets fail here too: "数量()" is no match, while "数量(箱)" is.
  if (!field || unitText.empty()) return std::nullopt;
  HeaderMatch match{*field, std::nullopt, std::nullopt};
  switch (*field) {
    case ImportField::length:
    case ImportField::width:
    case ImportField::height:
    case ImportField::size:
      match.lengthUnit = lengthUnitFromText(unitText);
      // An unreadable unit rejects the header instead of being ignored, so a column is not mapped
      // from its header while its unit is in doubt.
      if (!match.lengthUnit) return std::nullopt;
      break;
    case ImportField::grossWeight:
      match.weightUnit = weightUnitFromText(unitText);
      if (!match.weightUnit) return std::nullopt;
      break;
    default:
      break;  // "数量(箱)", "堆码(1-100)": the words in brackets say nothing we use
  }
  return match;
}

}  // namespace boxvane::import
