#pragma once
// The placement rule of one orientation of a box type, and the set of six.

#include <array>
#include <string_view>
#include <vector>

#include "model/json.h"
#include "model/orientation.h"

namespace boxvane {

inline constexpr int kNoLimit = 9999999;  // seven nines: no limit
inline constexpr int kDefaultStackClass = 100;

struct OrientationRule {
  OrientationId id = OrientationId::A;
  bool allow = true;
  int supportStackClass = kDefaultStackClass;  // heaviest stack class that may rest on it
  int maxPlaceDeep = kNoLimit;
  int maxPlaceHorz = kNoLimit;
  int maxPlaceVert = kNoLimit;  // 1: floor only
  FaceMark bottom = FaceMark::any;
  FaceMark top = FaceMark::any;
  FaceMark head = FaceMark::any;
  FaceMark tail = FaceMark::any;

  bool operator==(const OrientationRule&) const = default;

  // Any field differs from the default.
  bool isRestricted() const;
};

Json toJson(const OrientationRule& rule);
OrientationRule orientationRuleFromJson(const Json& value);

// Exactly one rule per orientation, in insertion order (the written order).
class OrientationRules {
 public:
  // The default rule set: A..F, all defaults.
  OrientationRules();

  // Rules in the given order; a later rule replaces an earlier one of the same
  // orientation in its place; missing orientations are appended A..F.
  static OrientationRules fromList(const std::vector<OrientationRule>& rules);

  const OrientationRule& rule(OrientationId id) const {
    return rules_[indexOf_[static_cast<int>(id)]];
  }
  // The six rules in map order.
  const std::array<OrientationRule, 6>& inOrder() const { return rules_; }
  bool anyRestricted() const;
  bool anyAllowed() const;

  bool operator==(const OrientationRules&) const = default;

 private:
  std::array<OrientationRule, 6> rules_;
  std::array<int, 6> indexOf_;  // by OrientationId
};

// Rule presets of the cargo editor; each replaces the whole rule set.
enum class RulePreset { all, upright, noStack };

struct RulePresetInfo {
  RulePreset member;
  std::string_view name;
  std::string_view label;
};

inline constexpr std::array<RulePresetInfo, 3> kRulePresets{{
    {RulePreset::all, "all", "全部允许"},
    {RulePreset::upright, "upright", "仅正放"},
    {RulePreset::noStack, "noStack", "禁压货"},
}};

OrientationRules rulesForPreset(RulePreset preset);

Json toJson(const OrientationRules& rules);
// "rules" array: decoded in order, then rebuilt as fromList does.
OrientationRules orientationRulesFromJson(const Json& value);

}  // namespace boxvane
