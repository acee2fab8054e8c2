/*
 * Turns stored settings into slider positions and texts, and slider positions back into settings.
 * Reading and writing differ on purpose: a stored value keeps its whole-number place on the
 * slider, while a position set by the user is snapped to a step. A stored ratio of 0.65 shows at
 * 65, but position 65 gives back 0.7.
 */
#include "screens/settings/settings_texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/number_text.h"
#include "model/rounding.h"

namespace boxvane::screens {

std::string supportRatioText(double minSupportRatio) {
  return "最小支撑率：" + fixedText(minSupportRatio * 100, 0) + "%";
}

std::string gapText(double marginMm) { return "货物间隙：" + fixedText(marginMm, 0) + " mm"; }

namespace {

int clampedPosition(double value, int max) {
  // NaN would pass through the clamp, and converting it to int is undefined; infinities also end
  // at 0.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(roundHalfAway(std::clamp(value, 0.0, static_cast<double>(max))));
}

}  // namespace

int snapToStep(int position, int step, int max) {
  const int clamped = std::clamp(position, 0, max);
  // Integer division drops the remainder, so half a step is added first: with step 10, 14 gives 10
  // and 15 gives 20. The step must not be 0.
  return std::min(max, (clamped + step / 2) / step * step);
}

int supportSliderPosition(double minSupportRatio) {
  return clampedPosition(minSupportRatio * 100, kSupportSliderMax);
}

double supportRatioAt(int position) {
  return snapToStep(position, kSupportSliderStep, kSupportSliderMax) / 100.0;
}

int gapSliderPosition(double marginMm) { return clampedPosition(marginMm, kGapSliderMax); }

double gapAt(int position) { return snapToStep(position, kGapSliderStep, kGapSliderMax); }

PlatformTexts platformTexts(AppPlatform platform) {
  switch (platform) {
    case AppPlatform::windows:
    case AppPlatform::macOS:
    case AppPlatform::linux:
      return {"货物与方案保存在本机文档目录下的 Boxvane 文件夹", "桌面端", "支持", true};
    case AppPlatform::android:
    case AppPlatform::ios:
      return {"货物与方案保存在应用文档目录，可通过系统「文件」应用访问", "移动端", "支持", false};
    case AppPlatform::web:
      return {"货物与方案保存在浏览器本地存储（localStorage）", "Web", "不支持", false};
  }
  return {"", "", "", false};
}

int timeLimitIndex(int timeBudgetMs) {
  for (int i = 0; i < static_cast<int>(std::size(kDeepTimeLimits)); ++i) {
    if (kDeepTimeLimits[i].timeBudgetMs == timeBudgetMs) return i;
  }
  return -1;
}

std::string storageText(AppPlatform platform, std::string_view dataFolderPath) {
  const PlatformTexts texts = platformTexts(platform);
  if (!texts.opensDataFolder || dataFolderPath.empty()) return std::string(texts.storage);
  return "货物与方案保存在 " + std::string(dataFolderPath);
}

}  // namespace boxvane::screens
