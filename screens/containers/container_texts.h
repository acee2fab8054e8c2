#pragma once
// Texts of the container library page and the container editor (UTF-8).

#include <optional>
#include <string>
#include <string_view>

#include "model/container_spec.h"

namespace boxvane::screens {

inline constexpr const char* kContainerPageTitle = "箱型库";
inline constexpr const char* kAddContainerLabel = "新增箱型";
inline constexpr const char* kMyContainersTitle = "我的箱型";
inline constexpr const char* kNoOwnContainersText = "还没有自定义箱型";
inline constexpr const char* kEmptyOwnContainersHint =
    "如果有特殊规格的货车车厢、异型集装箱，可以在此添加；内置箱型也可以直接改成你需要的规格";
inline constexpr const char* kModifiedBadge = "已修改";
inline constexpr const char* kMoreActionsTip = "更多操作";
inline constexpr const char* kEditSpecAction = "编辑规格";
inline constexpr const char* kResetAction = "恢复默认";
inline constexpr const char* kDeleteAction = "删除";
inline constexpr const char* kCancelLabel = "取消";
inline constexpr const char* kResetTitle = "恢复默认规格";
inline constexpr const char* kResetDone = "已恢复默认规格";
inline constexpr const char* kDeleteTitle = "删除箱型";
inline constexpr const char* kSavedText = "已保存";

// The title of the preset group a type belongs to; these differ from the
// type labels of the editor's drop-down.
std::string_view groupTitle(ContainerType type);

// "已按新规格覆盖「name」"
std::string overwrittenText(std::string_view name);
// "确定把「name」恢复为内置默认规格吗？"
std::string resetQuestion(std::string_view name);
// "确定删除「name」吗？"
std::string deleteQuestion(std::string_view name);

// "5.90 × 2.35 × 2.39 m · 33.2 m³ · 限重 28000 kg" (the payload part only
// when there is a limit).
std::string sizeLine(const ContainerSpec& spec);
// "门框 234 × 228 cm", or nothing without a door limit.
std::optional<std::string> doorLine(const ContainerSpec& spec);

// Millimetres as centimetres for a text field: empty when not above 0; one
// decimal unless the millimetres are a whole multiple of 10 (5898 -> "589.8",
// 2340 -> "234").
std::string centimetreText(double mm);
// A whole number for a text field, empty when not above 0 (26580.5 -> "26581").
std::string wholeTextIfPositive(double value);
// "容积约 33.20 m³" from the three centimetre texts (non-numbers count as 0).
std::string volumeLine(std::string_view lengthCm, std::string_view widthCm,
                       std::string_view heightCm);

}  // namespace boxvane::screens
