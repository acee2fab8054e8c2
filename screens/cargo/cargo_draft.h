#pragma once
// What the cargo editor holds while it is open, and the save steps that turn
// it into a box type or refuse. No Qt: the dialog only shows and edits it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/box_type.h"

namespace boxvane::screens::cargo {

inline constexpr int kNewCargoStackClass = 80;
inline constexpr const char* kMissingNameText = "请填写货物名称";
inline constexpr const char* kMissingSizeText = "请填写完整的长 / 宽 / 高";

// Texts as typed (centimetres and kilograms), the slider value, the colour
// (none: automatic) and the rule map.
struct CargoDraft {
  std::string name{};
  std::string remark{};
  std::string length{};
  std::string width{};
  std::string height{};
  std::string gross{};
  std::string net{};
  std::string price{};
  // An edited box type shows the margin its loading dimensions were made
  // with (when one margin made all three), a new one starts at "0".
  std::string margin = "0";
  int stackClass = kNewCargoStackClass;
  std::optional<std::uint32_t> color{};
  OrientationRules rules{};
  // The loading dimensions of the edited box type (mm) and the size and
  // margin texts it opened with: saved unchanged, they are kept as stored.
  std::optional<std::array<double, 3>> storedLoadingMm{};
  std::array<std::string, 4> openedSizeTexts{};
};

// The field labels the save steps name in their refusals.
inline constexpr const char* kLengthField = "长";
inline constexpr const char* kWidthField = "宽";
inline constexpr const char* kHeightField = "高";
inline constexpr const char* kGrossField = "毛重 (kg)";
inline constexpr const char* kNetField = "净重 (kg)";
inline constexpr const char* kPriceField = "单价";
inline constexpr const char* kMarginField = "装载尺寸外扩 (cm)";

// The one margin (mm) that turns the real into the loading dimensions, or
// none when the three differ.
std::optional<double> uniformMarginMm(const BoxType& box);

CargoDraft newCargoDraft();

// The rule set with `rule` in place of the one for its orientation; the
// order of the set is kept.
OrientationRules withRule(const OrientationRules& rules, const OrientationRule& rule);
CargoDraft draftOf(const BoxType& box);

// A refusal is the message to show; the dialog then stays open as typed.
struct CargoRefusal {
  std::string message;
};
using CargoSaveResult = std::variant<BoxType, CargoRefusal>;

// `editedId`: the id to keep, none for a new box type. `colorIndex` picks the
// automatic colour when the draft has none.
CargoSaveResult saveCargoDraft(const CargoDraft& draft, const std::optional<std::string>& editedId,
                               int colorIndex);

}  // namespace boxvane::screens::cargo
