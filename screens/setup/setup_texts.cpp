/*
 * Turns job values into the panel's texts and typed or stepped numbers into values within their
 * limits. The functions keep no state and take what they need as arguments, so the same input
 * gives the same result. The quantity helpers share one test for the automatic case, which keeps
 * number and caption in step, and the stepping and typing rules share one clamp.
 */
#include "screens/setup/setup_texts.h"

#include <algorithm>

#include "model/number_text.h"
#include "screens/cargo/cargo_texts.h"

namespace boxvane::screens::setup {
namespace {

using cargo::loadSizeLine;

constexpr const char* kRestrictedMark = " · 有限制";

// Takes a long long so that callers can add or subtract first and clamp afterwards without
// overflowing int.
int clampedInt(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

}  // namespace

std::string containerCountText(int count) {
  return "共 " + std::to_string(count) + " 种可用柜型";
}

std::string_view containerGroupTitle(ContainerType type) {
  switch (type) {
    case ContainerType::sea: return "海运集装箱";
    case ContainerType::truck: return "公路货车";
    case ContainerType::rail: return "铁路车厢";
    case ContainerType::air: return "航空集装箱";
    case ContainerType::custom: return "自定义";
  }
  // Reached only by a value outside the listed enumerators; such a type is titled like a custom
  // one.
  return "自定义";
}

// Works in one pass with a linear search over the few groups. A library of sea A, truck B, sea C
// gives sea {A, C}, then truck {B}; an empty library gives no groups. The specs are copied, so the
// result does not depend on the library afterwards.
std::vector<std::pair<ContainerType, std::vector<ContainerSpec>>> groupByType(
    const std::vector<ContainerSpec>& library) {
  std::vector<std::pair<ContainerType, std::vector<ContainerSpec>>> groups;
  for (const auto& spec : library) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.first == spec.type(); });
    if (group == groups.end()) {
      groups.push_back({spec.type(), {}});
      // push_back() may move the vector's storage and invalidate iterators, so the new group is
      // looked up again.
      group = std::prev(groups.end());
    }
    group->second.push_back(spec);
  }
  return groups;
}

std::string containerPickerSubtitle(const ContainerSpec& spec) {
  std::string text = fixedText(spec.innerLengthMm() / 1000, 2) + " × " +
                     fixedText(spec.innerWidthMm() / 1000, 2) + " × " +
                     fixedText(spec.innerHeightMm() / 1000, 2) + " m · " +
                     fixedText(spec.innerVolumeM3(), 1) + " m³";
  // Payload and freight appear only when above zero; a zero drops its whole piece, separator
  // included.
  if (spec.maxPayloadKg() > 0) text += " · 限重 " + fixedText(spec.maxPayloadKg(), 0) + " kg";
  if (spec.freightCost() > 0) text += " · 运费 ¥" + fixedText(spec.freightCost(), 0);
  return text;
}

std::string cargoLineSubtitle(const BoxType& box) {
  std::string text = loadSizeLine(box, "×", 0);
  if (box.hasRestrictedRule()) text += kRestrictedMark;
  return text;
}

std::string cargoPickerSubtitle(const BoxType& box, int quantity) {
  std::string text = loadSizeLine(box, "×", 0) + " · 待装 " + std::to_string(quantity) + " 件";
  if (box.hasRestrictedRule()) text += kRestrictedMark;
  return text;
}

// Only the single-cargo mode has an automatic quantity. There 0 reads "自动", while in the other
// modes the same 0 is shown as the number 0.
bool quantityIsAutomatic(PackingMode mode, int quantity) {
  return mode == PackingMode::singleCargo && quantity < 1;
}

std::string quantityMainText(PackingMode mode, int quantity) {
  return quantityIsAutomatic(mode, quantity) ? "自动" : std::to_string(quantity);
}

std::string quantityCaption(PackingMode mode, int quantity) {
  return quantityIsAutomatic(mode, quantity) ? "各柜可装 ▾" : "件 ▾";
}

// The early return protects larger typed values: 1500000 stays as it is, where the clamp alone
// would pull it down to 999999. Below the limit it adds one, so 999998 becomes 999999.
int quantityAfterIncrease(int quantity) {
  if (quantity >= kMaxSteppedQuantity) return quantity;
  return clampedInt(static_cast<long long>(quantity) + 1, 0, kMaxSteppedQuantity);
}

// Clamped to the typing limit, not the stepping one, so 1500000 goes to 1499999 instead of
// dropping to 999999. 0 stays 0.
int quantityAfterDecrease(int quantity) {
  return clampedInt(static_cast<long long>(quantity) - 1, 0, kMaxTypedQuantity);
}

int typedQuantity(std::string_view text) {
  return clampedInt(parseInteger(text).value_or(0), 0, kMaxTypedQuantity);
}

// The lower bound is 1, unlike the priority's 0, so a ratio of zero is not a possible value.
IntegerReading readVolumeRatio(std::string_view text) {
  return readIntegerField(text, {kRatioFieldLabel, 1, kMaxVolumeRatio});
}

IntegerReading readPriority(std::string_view text) {
  return readIntegerField(text, {kPriorityFieldLabel, 0, kMaxPriority});
}

std::string computeSummary(PackingMode mode, int totalQuantity, int candidateCount) {
  const std::string containers = " · " + std::to_string(candidateCount) + " 种柜型";
  // A total of 0 in single-cargo mode means the amount is worked out per container, so the summary
  // says that instead of "待装 0 件".
  if (mode == PackingMode::singleCargo && totalQuantity == 0) {
    return "自动算各柜可装量" + containers;
  }
  return "待装 " + std::to_string(totalQuantity) + " 件" + containers;
}

// Picks the most telling report available: a best plan or time left comes first, then boxes
// placed, then trials. With no report yet, the plain label is returned.
std::string computingLabel(const std::optional<engine::SearchProgress>& progress) {
  std::string label = kComputingLabel;
  if (!progress) return label;
  if (progress->bestUtilisation || progress->msLeft) {
    std::string parts;
    if (progress->bestUtilisation) {
      parts = "最佳 " + fixedText(*progress->bestUtilisation, 1) + "%";
    }
    if (progress->msLeft) {
      // The separator is added only after a utilisation, so a report with just the time left does
      // not begin with a dot.
      if (!parts.empty()) parts += " · ";
      // Rounds up to whole seconds: 11001 ms shows 12, and 1 ms still shows 1, so 0 appears only
      // when no time is left.
      parts += "剩余 " + std::to_string((*progress->msLeft + 999) / 1000) + " 秒";
    }
    return label + " " + parts;
  }
  if (progress->measure == engine::SearchProgress::Measure::boxes) {
    return label + " 已装 " + std::to_string(progress->boxesPlaced) + " 件";
  }
  // Without a planned number of trials there is no fraction to show, so the plain label stands
  // instead of something like "0/0".
  if (progress->trialsPlanned <= 0) return label;
  return label + " " + std::to_string(progress->trialsDone) + "/" +
         std::to_string(progress->trialsPlanned) + " 次试算";
}

std::string_view computeLabel(PackingMode mode) {
  switch (mode) {
    case PackingMode::multiCargo: return "计算最省运费的装柜方案";
    case PackingMode::singleCargo: return "对比各柜型装柜情况";
    case PackingMode::volumeRatio: return "按体积比例混装计算";
    case PackingMode::maxLoad: return "尽量多装计算";
  }
  // A value outside the listed modes gets the multi-cargo label, so the button is never blank.
  return "计算最省运费的装柜方案";
}

}  // namespace boxvane::screens::setup
