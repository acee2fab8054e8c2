#include "screens/cargo/cargo_draft.h"

#include <vector>

#include "screens/cargo/cargo_texts.h"
#include "model/number_text.h"

namespace boxvane::screens::cargo {
namespace {

std::string trimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

double numberOr(const std::string& text, double fallback) {
  return parseDecimal(text).value_or(fallback);
}

}  // namespace

CargoDraft newCargoDraft() { return CargoDraft{}; }

OrientationRules withRule(const OrientationRules& rules, const OrientationRule& rule) {
  const auto& inOrder = rules.inOrder();
  std::vector<OrientationRule> list(inOrder.begin(), inOrder.end());
  for (auto& entry : list) {
    if (entry.id == rule.id) entry = rule;
  }
  return OrientationRules::fromList(list);
}

CargoDraft draftOf(const BoxType& box) {
  CargoDraft draft;
  draft.name = box.name();
  draft.remark = box.description();
  draft.length = centimetreText(box.realLengthMm());
  draft.width = centimetreText(box.realWidthMm());
  draft.height = centimetreText(box.realHeightMm());
  draft.gross = weightText(box.grossWeightKg());
  draft.net = weightText(box.netWeightKg());
  draft.price = priceText(box.price());
  draft.stackClass = box.stackClass();
  draft.color = box.colorValue();
  draft.rules = box.rules();
  return draft;
}

CargoSaveResult saveCargoDraft(const CargoDraft& draft, const std::optional<std::string>& editedId,
                               int colorIndex) {
  const std::string name = trimmedText(draft.name);
  if (name.empty()) return CargoRefusal{kMissingNameText};

  const double lengthMm = numberOr(draft.length, 0) * 10;
  const double widthMm = numberOr(draft.width, 0) * 10;
  const double heightMm = numberOr(draft.height, 0) * 10;
  if (!(lengthMm > 0) || !(widthMm > 0) || !(heightMm > 0)) {
    return CargoRefusal{kMissingSizeText};
  }

  const double marginMm = numberOr(draft.margin, 0) * 10;
  const double gross = numberOr(draft.gross, 0);

  BoxType::Fields fields;
  fields.id = editedId.value_or(std::string{});
  fields.name = name;
  fields.description = trimmedText(draft.remark);
  fields.realLengthMm = lengthMm;
  fields.realWidthMm = widthMm;
  fields.realHeightMm = heightMm;
  fields.loadLengthMm = lengthMm + marginMm;
  fields.loadWidthMm = widthMm + marginMm;
  fields.loadHeightMm = heightMm + marginMm;
  fields.grossWeightKg = gross;
  fields.netWeightKg = numberOr(draft.net, gross);
  fields.price = numberOr(draft.price, 0);
  fields.stackClass = draft.stackClass;
  fields.colorValue = draft.color.value_or(autoColor(colorIndex));
  fields.rules = draft.rules;
  return BoxType(fields);
}

}  // namespace boxvane::screens::cargo
