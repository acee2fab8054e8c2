/*
 * Turns box values into the texts of the cargo screens and makes library copies, without keeping
 * any state.
 */
#include "screens/cargo/cargo_texts.h"

#include <algorithm>
#include <cmath>

#include "model/clock.h"
#include "model/number_text.h"
#include "views/cargo_colours.h"

namespace boxvane::screens::cargo {

std::string centimetreText(double mm) {
  if (mm == 0) return {};
  // Any remainder asks for a decimal: 604 mm gives "60.4", and 600.4 mm gives "60.0" rather than
  // "60".
  const bool wholeTens = std::fmod(mm, 10.0) == 0;
  return fixedText(mm / 10.0, wholeTens ? 0 : 1);
}

std::string weightText(double kg) {
  if (kg == 0) return {};
  const bool whole = std::floor(kg) == kg;
  return fixedText(kg, whole ? 0 : 1);
}

std::string priceText(double price) {
  if (price == 0) return {};
  return shortestDecimalText(price);
}

std::string loadSizeLine(const BoxType& box, const std::string& separator, int weightDecimals) {
  // Millimetres are rounded to whole centimetres here, so 604 mm reads "60".
  return fixedText(box.loadLengthMm() / 10.0, 0) + separator +
         fixedText(box.loadWidthMm() / 10.0, 0) + separator +
         fixedText(box.loadHeightMm() / 10.0, 0) + " cm · " +
         fixedText(box.grossWeightKg(), weightDecimals) + " kg";
}

std::uint32_t autoColor(int index) { return views::paletteColour(index); }

BoxType copyOfCargo(const BoxType& box) {
  // Starting from all fields carries over whatever is not replaced below. Copying a copy adds the
  // suffix a second time.
  BoxType::Fields fields = box.fields();
  fields.id = newBoxTypeId();
  fields.name = box.name() + kCopySuffix;
  fields.updatedAt = currentClock().nowLocal();
  return BoxType(fields);
}

namespace {

std::string edgeName(BoxEdge edge) {
  switch (edge) {
    case BoxEdge::length: return "长";
    case BoxEdge::width: return "宽";
    case BoxEdge::height: return "高";
  }
  return {};
}

}  // namespace

// Only the two flat edges are named; the third one stands upright.
std::string orientationHint(OrientationId orientation) {
  const OrientationInfo& o = info(orientation);
  // The face down is spanned by the two edges that lie flat; the one named
  // first runs along the container.
  return edgeName(o.depth) + "×" + edgeName(o.across) + "朝下，" + edgeName(o.depth) + "沿柜长";
}

}  // namespace boxvane::screens::cargo
