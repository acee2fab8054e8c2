/*
 * Works out the numbers of one container load and words them for the result panel, without any Qt
 * types. loadFigures sums the placed boxes once, and the bar texts and fill levels reuse that
 * result. The load passed to a text function must be the one its figures came from, because the
 * container's size and payload are read from it again.
 */
#include "screens/shell/result_figures.h"

#include <algorithm>

#include "model/number_text.h"
#include "model/rounding.h"
#include "views/view_texts.h"

namespace boxvane::screens {

// The bar's fill stops at full, while the percentage itself may exceed 100.
double LoadFigures::volumeFill() const { return std::clamp(utilisation / 100.0, 0.0, 1.0); }
double LoadFigures::weightFill() const { return std::clamp(loadRatio / 100.0, 0.0, 1.0); }

LoadFigures loadFigures(const ContainerLoad& load) {
  LoadFigures f;
  for (const PlacedBox& box : load.placed()) {
    f.usedVolumeMm3 += box.dx() * box.dy() * box.dz();
    f.totalWeightKg += box.weightKg();
  }
  const ContainerSpec& c = load.container();
  f.containerVolumeMm3 = c.innerLengthMm() * c.innerWidthMm() * c.innerHeightMm();
  // A container without a volume or payload keeps the zero defaults, which avoids a division by
  // zero.
  if (f.containerVolumeMm3 > 0) {
    f.utilisation = roundPercent(f.usedVolumeMm3 * 100.0 / f.containerVolumeMm3);
  }
  if (c.maxPayloadKg() > 0) {
    f.loadRatio = roundPercent(f.totalWeightKg * 100.0 / c.maxPayloadKg());
    // Compares the unrounded weight: 26001 kg on a payload of 26000 kg gives a ratio of 100.0 and
    // still counts as overweight.
    f.overweight = f.totalWeightKg > c.maxPayloadKg();
  }
  for (const UnplacedEntry& entry : load.unplaced()) f.leftOver += entry.remainder();
  return f;
}

std::string volumeBarText(const ContainerLoad& load, const LoadFigures& f) {
  const ContainerSpec& c = load.container();
  const double cubicMetres =
      (c.innerLengthMm() / 1000) * (c.innerWidthMm() / 1000) * (c.innerHeightMm() / 1000);
  return fixedText(f.utilisation, 1) + "%（" + fixedText(f.usedVolumeMm3 / 1e9, 2) + " / " +
         fixedText(cubicMetres, 2) + " m³）";
}

std::string weightBarText(const ContainerLoad& load, const LoadFigures& f) {
  return fixedText(f.totalWeightKg, 0) + " / " + fixedText(load.container().maxPayloadKg(), 0) +
         " kg";
}

std::string pagerText(int index, int count, const std::string& containerName) {
  return "第 " + std::to_string(index + 1) + " / " + std::to_string(count) + " 柜 · " +
         containerName;
}

std::string leftOverText(int count) { return "本柜余 " + std::to_string(count) + " 件"; }

std::string unplacedText(const std::vector<UnplacedEntry>& unplaced) {
  std::string text = "未装入：";
  for (std::size_t i = 0; i < unplaced.size(); ++i) {
    const UnplacedEntry& e = unplaced[i];
    if (i > 0) text += "；";
    text += e.boxName() + " " + std::to_string(e.remainder()) + " 件（" + e.reason() + "）";
  }
  return text;
}

std::string positionText(const PlacedBox& box) {
  // The cast drops the fraction without rounding, so 1200.9 becomes 1200.
  auto whole = [](double mm) { return std::to_string(static_cast<long long>(mm)); };
  return whole(box.x()) + "," + whole(box.y()) + "," + whole(box.z());
}

std::vector<PlacedBox> placedBySequence(const ContainerLoad& load) {
  std::vector<PlacedBox> boxes = load.placed();
  // Sorts a copy, so the plan keeps its own order; boxes with equal sequence numbers stay as they
  // were stored.
  std::stable_sort(boxes.begin(), boxes.end(), [](const PlacedBox& a, const PlacedBox& b) {
    return a.sequence() < b.sequence();
  });
  return boxes;
}

bool leavesCargoForRoom(const PackingPlan& plan) {
  for (const ContainerLoad& load : plan.containers()) {
    for (const UnplacedEntry& entry : load.unplaced()) {
      // Both conditions must hold in the same entry: cargo refused for another reason, such as its
      // size, does not count.
      if (entry.reason() == kReasonNoRoom && entry.remainder() > 0) return true;
    }
  }
  return false;
}

}  // namespace boxvane::screens
