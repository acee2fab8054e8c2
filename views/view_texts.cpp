/*
 * Formats values of the 3D view and the loading steps into UTF-8 display strings. The functions
 * keep no state; they convert units, choose the number of decimals and join the parts with fixed
 * labels. Lengths come in as millimetres and are shown as metres, centimetres or millimetres
 * depending on the text.
 */
#include "views/view_texts.h"

#include <cmath>

#include "model/number_text.h"

namespace boxvane::views {

std::string heightCaption(double sliderValueMm, double zoom) {
  return "显示 " + fixedText(sliderValueMm / 1000, 2) + " m 以下 · 缩放 " +
         fixedText(zoom, 1) + "× · 拖动旋转";
}

std::string lastStepTip(int stepCount) { return "跳到第 " + std::to_string(stepCount) + " 步"; }

// The selection is a zero-based index, and a negative one means that no step is selected. Index 2
// of 8 therefore reads as step 3 / 8.
std::string playbackCaption(int selected, int stepCount) {
  if (selected < 0) return "共 " + std::to_string(stepCount) + " 步 · 未选择";
  return "第 " + std::to_string(selected + 1) + " / " + std::to_string(stepCount) + " 步";
}

std::string loadedText(int loaded, int total) {
  return "已装 " + std::to_string(loaded) + " / " + std::to_string(total) + " 件";
}

std::string stepNumberText(const LoadStep& step) {
  return "第 " + std::to_string(step.number) + " 步";
}

std::string stepCountText(const LoadStep& step) {
  return "本步 " + std::to_string(step.count) + " 件";
}

std::string boxTipText(const PlacedBox& box) {
  // Centimetres with one decimal only where a size has a fraction of one.
  const auto cm = [](double mm) {
    // This value is in centimetres. 605 mm gives 60.5 and keeps its decimal, while 600.4 mm gives
    // 60.04, less than 0.05 from a whole number, and is shown as 60.
    const double tenths = mm / 10;
    return fixedText(tenths, std::fabs(tenths - std::round(tenths)) < 0.05 ? 0 : 1);
  };
  const auto mm = [](double v) { return fixedText(v, 0); };
  return box.boxName() + "\n尺寸 " + cm(box.dx()) + " × " + cm(box.dy()) + " × " + cm(box.dz()) +
         " cm\n位置 X " + mm(box.x()) + " · Y " + mm(box.y()) + " · Z " + mm(box.z()) +
         " mm\n装箱顺序 第 " + std::to_string(box.sequence()) + " 件\n重量 " +
         fixedText(box.weightKg(), 1) + " kg";
}

std::string stepSizeText(const LoadStep& step) {
  const auto cm = [](double mm) { return fixedText(mm / 10, 2) + " cm"; };
  return "尺寸 " + cm(step.dx) + " / " + cm(step.dy) + " / " + cm(step.dz);
}

std::string stepArrayText(const LoadStep& step) {
  return "阵列 " + std::to_string(step.countX) + " × " + std::to_string(step.countY) + " × " +
         std::to_string(step.countZ);
}

std::string stepCumulativeText(const LoadStep& step) {
  return "累计 " + std::to_string(step.cumulativeCount) + " 件";
}

std::string stepWeightText(const LoadStep& step) { return fixedText(step.weightKg, 1) + " kg"; }

std::string orientationText(const LoadStep& step) {
  return std::string(info(step.orientation).shortLabel);
}

}  // namespace boxvane::views
