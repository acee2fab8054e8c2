#pragma once
// Texts and slider arithmetic of the settings page (UTF-8).

#include <string>
#include <string_view>

#include "model/app_platform.h"

namespace boxvane::screens {

inline constexpr const char* kSettingsTitle = "设置";
inline constexpr const char* kAppVersion = "1.0.4";
inline constexpr const char* kSampleRestored = "已恢复内置示例货物";
inline constexpr const char* kUsageCleared = "已清空本地统计记录";

// "最小支撑率：60%"
std::string supportRatioText(double minSupportRatio);
// "货物间隙：0 mm"
std::string gapText(double marginMm);

// The support slider runs over whole percent so that a stored ratio between
// two steps shows between them; what the user sets is a multiple of 10 %.
inline constexpr int kSupportSliderMax = 100;
inline constexpr int kSupportSliderStep = 10;
int supportSliderPosition(double minSupportRatio);
double supportRatioAt(int position);  // snapped to the step, 0 to 1

// The gap slider runs over whole millimetres, 0 to 100; a stored gap outside
// that range shows at the nearer end, and what the user sets is a multiple
// of 5 mm.
inline constexpr int kGapSliderMax = 100;
inline constexpr int kGapSliderStep = 5;
int gapSliderPosition(double marginMm);
double gapAt(int position);

// The nearest multiple of `step` within 0..max, halves away from zero.
int snapToStep(int position, int step, int max);

// Computing level 4 ("深度"): its note, and the choices of "最长计算时间",
// which it holds to as a hard limit.
inline constexpr const char* kLevelNote = "强度越高搜索越充分、利用率越好，但耗时更长";
inline constexpr const char* kDeepLevelNote =
    "深度：在最长计算时间内持续搜索更优的装法，到时给出找到的最好方案";
inline constexpr int kDeepLevel = 4;
struct TimeLimitChoice {
  const char* label;
  int timeBudgetMs;
};
inline constexpr TimeLimitChoice kDeepTimeLimits[] = {
    {"5 秒", 5000}, {"20 秒", 20000}, {"60 秒", 60000}, {"3 分钟", 180000}};
// The index of the choice holding this limit; -1 for any other value.
int timeLimitIndex(int timeBudgetMs);

struct PlatformTexts {
  std::string_view storage;     // where the data lives
  std::string_view runForm;     // "运行形态"
  std::string_view fileAccess;  // "文件读写"
  bool opensDataFolder;         // "打开数据目录" shown
};

PlatformTexts platformTexts(AppPlatform platform);

// The data card's first line. On the desktop it names the folder the program
// really uses, "货物与方案保存在 C:\Users\李雷\Boxvane" (the base folder
// differs by platform: the profile folder on Windows, Documents or the home
// folder elsewhere); the platform's text of the table when that path is
// unknown, and on the other platforms.
std::string storageText(AppPlatform platform, std::string_view dataFolderPath);

}  // namespace boxvane::screens
