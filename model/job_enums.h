/*
 * Ties each enumeration of a job to a constexpr table holding its stored name and its screen
 * texts. Going from member to text, an info overload picks the table by the enum's type and
 * indexes it by the member's value, and memberName and label build on that. Going from text to
 * member, the FromName functions search the same table by name. Both directions therefore depend
 * on the tables alone, which must stay in step with the enums.
 */
#pragma once
// The enumerations of a packing job, with the labels and descriptions the
// screens show.

#include <array>
#include <optional>
#include <string_view>

#include "model/enum_table.h"

namespace boxvane {

struct EnumText {
  std::string_view label;
  std::string_view description;
};

// The underlying values index the tables, so the members must keep the default numbering from 0,
// and moving one here means moving its row too.
enum class PackingMode { multiCargo, singleCargo, volumeRatio, maxLoad };
enum class SortStrategy {
  groupedVolume,
  volumeDesc,
  baseAreaDesc,
  longestEdgeDesc,
  heightDesc,
  weightDesc,
  priorityThenVolume
};
enum class LoadPriority { maxUtilization, heavyFirst, inputOrder, custom };
enum class PlacementPolicy { bottomBackLeft, backFirst, tightest };

template <typename E>
struct JobEnumInfo {
  // Returned by the search by name, whereas the lookup by member goes by row position and does not
  // compare this field.
  E member;
  std::string_view name;
  std::string_view label;
  std::string_view description;
};

// The name strings are matched exactly by packingModeFromName, so changing one means that text
// holding the old name no longer finds its member.
inline constexpr std::array<JobEnumInfo<PackingMode>, 4> kPackingModes{{
    {PackingMode::multiCargo, "multiCargo", "多货多柜",
     "指定若干种货物及其数量，指定若干种备选集装箱，自动计算出利用所选集装箱完全装载这批货物所需的最节省运费的方案。"},
    {PackingMode::singleCargo, "singleCargo", "单货多柜",
     "指定一种货物，多种集装箱，自动计算出这些集装箱装载这种货物的不同装柜情况，供用户选择。"},
    {PackingMode::volumeRatio, "volumeRatio", "体积比例",
     "指定多种货物及其体积比，多种集装箱，产生多种集装箱按给定体积比例装载的不同装柜情况。"},
    {PackingMode::maxLoad, "maxLoad", "尽量装载", "货物数量不足以装满集装箱时，在所选集装箱内尽量多装。"},
}};

// The count must equal the number of rows. Too small a count does not compile, but too large a one
// does, and leaves blank rows at the end whose empty name a search could match.
inline constexpr std::array<JobEnumInfo<SortStrategy>, 7> kSortStrategies{{
    {SortStrategy::groupedVolume, "groupedVolume", "整批成块", "一种货物装完再装下一种，从里往外成整齐区块"},
    {SortStrategy::volumeDesc, "volumeDesc", "体积降序", "大件先装，剩余空间再填小件"},
    {SortStrategy::baseAreaDesc, "baseAreaDesc", "底面积降序", "扁平货物优先，利于分层堆码"},
    {SortStrategy::longestEdgeDesc, "longestEdgeDesc", "最长边降序", "长条货物优先，减少缝隙"},
    {SortStrategy::heightDesc, "heightDesc", "高度降序", "高件先装，避免顶部空间浪费"},
    {SortStrategy::weightDesc, "weightDesc", "重量降序", "重货在下，重心更稳"},
    {SortStrategy::priorityThenVolume, "priorityThenVolume", "指定优先级", "按货物优先级装载，同级按体积降序"},
}};

inline constexpr std::array<JobEnumInfo<LoadPriority>, 4> kLoadPriorities{{
    {LoadPriority::maxUtilization, "maxUtilization", "最大空间利用率",
     "大件优先、单柜尽量塞满；多柜时优先装满第一个柜，再开下一个。设置了优先级的货物仍最先装载"},
    {LoadPriority::heavyFirst, "heavyFirst", "重货优先", "重货先装靠下，重心更稳，适合轻抛货混装"},
    {LoadPriority::inputOrder, "inputOrder", "按录入顺序", "按货物库中的列表顺序依次装载，同种货物连续成块"},
    {LoadPriority::custom, "custom", "自定义优先级", "高优先级货物全部装完后才开始装次优先级，数值大的先装"},
}};

inline constexpr std::array<JobEnumInfo<PlacementPolicy>, 3> kPlacementPolicies{{
    {PlacementPolicy::bottomBackLeft, "bottomBackLeft", "底部优先", "优先填满底层，再往上堆"},
    {PlacementPolicy::backFirst, "backFirst", "从里往外", "先装满柜内侧，再向门口方向"},
    {PlacementPolicy::tightest, "tightest", "最紧密贴合", "优先选择与邻面贴合最多的位置"},
}};

// The index is not range-checked, so the argument must be a declared member. For example,
// LoadPriority::custom has the value 3 and gets the fourth row of its table.
constexpr const auto& info(PackingMode m) { return rowOf(kPackingModes, m); }
constexpr const auto& info(SortStrategy s) { return rowOf(kSortStrategies, s); }
constexpr const auto& info(LoadPriority p) { return rowOf(kLoadPriorities, p); }
constexpr const auto& info(PlacementPolicy p) { return rowOf(kPlacementPolicies, p); }

// The constraint removes this template for types without a fitting info overload. As info(e)
// depends on E, an overload declared later in the enum's own namespace is found too.
template <typename E>
constexpr std::string_view memberName(E e) requires requires { info(e).name; } {
  return info(e).name;
}
template <typename E>
constexpr std::string_view label(E e) requires requires { info(e).label; } {
  return info(e).label;
}

// Exact member names; no match gives nothing (callers apply their default).
constexpr std::optional<PackingMode> packingModeFromName(std::string_view n) {
  return memberByName(kPackingModes, n);
}
constexpr std::optional<SortStrategy> sortStrategyFromName(std::string_view n) {
  return memberByName(kSortStrategies, n);
}
constexpr std::optional<LoadPriority> loadPriorityFromName(std::string_view n) {
  return memberByName(kLoadPriorities, n);
}
constexpr std::optional<PlacementPolicy> placementPolicyFromName(std::string_view n) {
  return memberByName(kPlacementPolicies, n);
}

}  // namespace boxvane
