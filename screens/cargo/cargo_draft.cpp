/*
 * Converts between a stored box type in millimetres and the texts the editor shows in centimetres
 * and kilograms. draftOf() fills a draft for editing and also notes the stored loading dimensions
 * together with the size and margin texts as opened. saveCargoDraft() goes the other way: it
 * checks the name, the sizes, then margin, weights and price, and gives a finished BoxType or the
 * first refusal met. The noted texts tell it whether sizes or margin were touched, so that
 * formatting and parsing again does not alter the stored loading dimensions.
 */
#include "screens/cargo/cargo_draft.h"

#include <cmath>
#include <vector>

#include "screens/cargo/cargo_texts.h"
#include "model/number_field.h"
#include "model/number_text.h"

namespace boxvane::screens::cargo {
namespace {

std::string trimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Loading and real sizes closer than this count as made with the same margin.
constexpr double kSameMarginMm = 0.05;

// Centimetres with up to two decimals and no trailing zeros ("0.5", "-1", "0").
std::string marginText(double mm) {
  // 10 mm becomes "1.00" and then "1"; -0.04 mm becomes "-0.00", then "-0", and is shown as "0".
  std::string text = fixedText(mm / 10, 2);
  // The test for a point protects the zeros of a whole number such as "10".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::array<std::string, 4> sizeTexts(const CargoDraft& d) {
  return {d.length, d.width, d.height, d.margin};
}

// The field's number, none when empty; a refusal goes to `refusal`.
std::optional<double> readField(const std::string& text, const NumberFieldRule& rule,
                                std::optional<CargoRefusal>& refusal) {
  // Once one field has been refused the later ones are skipped, so the message belongs to the
  // first bad field in call order.
  if (refusal) return std::nullopt;
  const FieldReading reading = readNumberField(text, rule);
  if (const auto* refused = std::get_if<FieldRefusal>(&reading)) {
    refusal = CargoRefusal{refused->message};
    return std::nullopt;
  }
  return std::get<std::optional<double>>(reading);
}

}  // namespace

CargoDraft newCargoDraft() { return CargoDraft{}; }

OrientationRules withRule(const OrientationRules& rules, const OrientationRule& rule) {
  const auto& inOrder = rules.inOrder();
  std::vector<OrientationRule> list(inOrder.begin(), inOrder.end());
  for (auto& entry : list) {
    // A rule whose orientation is not in the set changes nothing; it is not appended.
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
  const std::optional<double> margin = uniformMarginMm(box);
  // Real 600 × 400 × 400 with loading 610 × 410 × 410 shows "1"; with loading 610 × 410 × 420 no
  // single margin fits and the field opens empty.
  draft.margin = margin ? marginText(*margin) : std::string{};
  draft.storedLoadingMm = {box.loadLengthMm(), box.loadWidthMm(), box.loadHeightMm()};
  // Must come after the lengths and the margin are filled in, since saving compares against these
  // texts.
  draft.openedSizeTexts = sizeTexts(draft);
  return draft;
}

std::optional<double> uniformMarginMm(const BoxType& box) {
  const double dl = box.loadLengthMm() - box.realLengthMm();
  const double dw = box.loadWidthMm() - box.realWidthMm();
  const double dh = box.loadHeightMm() - box.realHeightMm();
  // Both are compared with the length's difference, which is also the value returned.
  if (std::fabs(dl - dw) > kSameMarginMm || std::fabs(dl - dh) > kSameMarginMm) {
    return std::nullopt;
  }
  return dl;
}

CargoSaveResult saveCargoDraft(const CargoDraft& draft, const std::optional<std::string>& editedId,
                               int colorIndex) {
  const std::string name = trimmedText(draft.name);
  if (name.empty()) return CargoRefusal{kMissingNameText};

  std::optional<CargoRefusal> refusal;
  const NumberFieldRule marginRule{kMarginField, lengthCmField(kMarginField).max,
                                   lengthCmField(kMarginField).maxText, true};
  // A size that is not positive is an incomplete size, whatever its sign.
  const auto sizeRule = [](const char* field) {
    NumberFieldRule rule = lengthCmField(field);
    rule.allowNegative = true;
    return rule;
  };
  const std::optional<double> length = readField(draft.length, sizeRule(kLengthField), refusal);
  const std::optional<double> width = readField(draft.width, sizeRule(kWidthField), refusal);
  const std::optional<double> height = readField(draft.height, sizeRule(kHeightField), refusal);
  if (refusal) return *refusal;
  const double lengthMm = length.value_or(0) * 10;
  const double widthMm = width.value_or(0) * 10;
  const double heightMm = height.value_or(0) * 10;
  // Empty, zero and negative sizes all end here; the negated test also catches a value that is not
  // a number.
  if (!(lengthMm > 0) || !(widthMm > 0) || !(heightMm > 0)) {
    return CargoRefusal{kMissingSizeText};
  }

  const double marginMm = readField(draft.margin, marginRule, refusal).value_or(0) * 10;
  const std::optional<double> grossRead = readField(draft.gross, weightKgField(kGrossField), refusal);
  const std::optional<double> netRead = readField(draft.net, weightKgField(kNetField), refusal);
  const std::optional<double> price = readField(draft.price, moneyField(kPriceField), refusal);
  if (refusal) return *refusal;
  const double gross = grossRead.value_or(0);
  // An empty net weight takes over the gross weight; an empty gross weight counts as 0, so a
  // positive net weight alone is refused.
  const double net = netRead.value_or(gross);
  if (net > gross) return CargoRefusal{netOverGrossText(kNetField, kGrossField)};

  // Untouched sizes keep the loading dimensions as stored, whatever margin
  // made them.
  std::array<double, 3> loading{lengthMm + marginMm, widthMm + marginMm, heightMm + marginMm};
  // One changed text is enough to use the computed values for all three. Length 60 with margin 1
  // gives 600 + 10 = 610 mm; an empty margin adds 0.
  if (draft.storedLoadingMm && sizeTexts(draft) == draft.openedSizeTexts) {
    loading = *draft.storedLoadingMm;
  }
  for (const double mm : loading) {
    // A negative margin can use up a side: height 5 with margin -5 leaves 50 - 50 = 0 mm and is
    // refused.
    if (!(mm > 0)) return CargoRefusal{"「" + std::string(kMarginField) + "」过小：装载尺寸须大于 0"};
    if (mm > marginRule.max * 10) return CargoRefusal{tooLargeText("装载尺寸", marginRule.maxText)};
  }

  BoxType::Fields fields;
  fields.id = editedId.value_or(std::string{});
  fields.name = name;
  fields.description = trimmedText(draft.remark);
  fields.realLengthMm = lengthMm;
  fields.realWidthMm = widthMm;
  fields.realHeightMm = heightMm;
  fields.loadLengthMm = loading[0];
  fields.loadWidthMm = loading[1];
  fields.loadHeightMm = loading[2];
  fields.grossWeightKg = gross;
  fields.netWeightKg = net;
  fields.price = price.value_or(0);
  fields.stackClass = draft.stackClass;
  // The list index matters only when the draft has no colour.
  fields.colorValue = draft.color.value_or(autoColor(colorIndex));
  fields.rules = draft.rules;
  return BoxType(fields);
}

}  // namespace boxvane::screens::cargo
