#pragma once
// Texts and number formats of the 3D view and the steps view (UTF-8).

#include <string>

#include "model/packing_plan.h"
#include "views/load_steps.h"

namespace boxvane::views {

inline constexpr const char* kEmptyLoadText = "暂无装载数据";
inline constexpr const char* kDoorLabel = "柜门";
inline constexpr const char* kNoCargoText = "本柜无货物";
inline constexpr const char* kRotateLeftTip = "向左旋转";
inline constexpr const char* kRotateRightTip = "向右旋转";
inline constexpr const char* kResetViewTip = "重置视角";
inline constexpr const char* kFitViewTip = "完整显示";
inline constexpr const char* kFirstStepTip = "回到第 1 步";
inline constexpr const char* kPreviousStepTip = "上一步";
inline constexpr const char* kNextStepTip = "下一步";
inline constexpr const char* kPlayLabel = "播放";
inline constexpr const char* kPauseLabel = "暂停";
inline constexpr const char* kNotLoadedText = "未装入";
inline constexpr const char* kStepListHeader =
    "装柜步骤（点击任一步：显示该步及之前装入的货物，后续步骤不显示）";

// "显示 2.40 m 以下 · 缩放 1.0× · 拖动旋转"
std::string heightCaption(double sliderValueMm, double zoom);
// The tooltip of the box under the pointer, one fact a line:
// "标准纸箱\n尺寸 60 × 40 × 40 cm\n位置 X 0 · Y 0 · Z 0 mm\n装箱顺序 第 12 件\n重量 18.0 kg"
// (the size as placed, the position of its corner nearest the far end).
std::string boxTipText(const PlacedBox& box);
// "跳到第 n 步"
std::string lastStepTip(int stepCount);
// "共 n 步 · 未选择" or "第 s+1 / n 步"
std::string playbackCaption(int selected, int stepCount);
// "已装 loaded / total 件"
std::string loadedText(int loaded, int total);

// Step tile texts.
std::string stepNumberText(const LoadStep& step);  // "第 3 步"
std::string stepCountText(const LoadStep& step);   // "本步 24 件"
std::string stepSizeText(const LoadStep& step);    // "尺寸 60.00 cm / 40.00 cm / 30.00 cm"
std::string stepArrayText(const LoadStep& step);   // "阵列 4 × 3 × 2"
std::string stepCumulativeText(const LoadStep& step);  // "累计 30 件"
std::string stepWeightText(const LoadStep& step);      // "240.5 kg"
std::string orientationText(const LoadStep& step);     // the orientation's short label

}  // namespace boxvane::views
