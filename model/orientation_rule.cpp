/*
 * Builds, queries and converts the set of six orientation rules. Both the presets and the JSON
 * reader go through fromList, which guarantees one rule per orientation whatever list comes in.
 * The set keeps the rules in written order and, beside them, an index from orientation to
 * position, and the two must change together. Equality compares that order too, so the same rules
 * listed differently are unequal sets.
 */
#include "model/orientation_rule.h"

#include <algorithm>

namespace boxvane {
namespace {

// Listed in the order of the enum values 0 to 5, which the default constructor relies on when it
// stores i as the position of entry i.
constexpr std::array<OrientationId, 6> kAllIds{OrientationId::A, OrientationId::B,
                                               OrientationId::C, OrientationId::D,
                                               OrientationId::E, OrientationId::F};

FaceMark readFace(const Json& obj, std::string_view key) {
  // A code that names no mark reads as "any"; only the JSON type can fail.
  return faceMarkFromCode(json::readInt64(obj, key, 0)).value_or(FaceMark::any);
}

int faceCode(FaceMark mark) { return info(mark).code; }

}  // namespace

// The comparison is with a default rule of the same id; against a plain default, B to F would
// count as restricted by their id alone.
bool OrientationRule::isRestricted() const { return *this != OrientationRule{.id = id}; }

Json toJson(const OrientationRule& rule) {
  Json j = Json::object();
  j["id"] = memberName(rule.id);
  j["allow"] = rule.allow;
  j["supportStackClass"] = rule.supportStackClass;
  j["maxPlaceDeep"] = rule.maxPlaceDeep;
  j["maxPlaceHorz"] = rule.maxPlaceHorz;
  j["maxPlaceVert"] = rule.maxPlaceVert;
  j["bottom"] = faceCode(rule.bottom);
  j["top"] = faceCode(rule.top);
  j["head"] = faceCode(rule.head);
  j["tail"] = faceCode(rule.tail);
  return j;
}

OrientationRule orientationRuleFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "rule");
  OrientationRule rule;
  // A name that matches no orientation reads as A rather than failing.
  rule.id = orientationFromName(json::readString(obj, "id", "A")).value_or(OrientationId::A);
  rule.allow = json::readBool(obj, "allow", true);
  rule.supportStackClass = json::readInt(obj, "supportStackClass", kDefaultStackClass);
  rule.maxPlaceDeep = json::readInt(obj, "maxPlaceDeep", kNoLimit);
  rule.maxPlaceHorz = json::readInt(obj, "maxPlaceHorz", kNoLimit);
  rule.maxPlaceVert = json::readInt(obj, "maxPlaceVert", kNoLimit);
  rule.bottom = readFace(obj, "bottom");
  rule.top = readFace(obj, "top");
  rule.head = readFace(obj, "head");
  rule.tail = readFace(obj, "tail");
  return rule;
}

OrientationRules::OrientationRules() {
  for (std::size_t i = 0; i < kAllIds.size(); ++i) {
    rules_[i] = OrientationRule{.id = kAllIds[i]};
    indexOf_[i] = static_cast<int>(i);
  }
}

// Given C, A and a second C, the result is the second C, then A, B, D, E, F, and the index holds 0
// for C and 1 for A.
OrientationRules OrientationRules::fromList(const std::vector<OrientationRule>& rules) {
  std::vector<OrientationRule> ordered;
  ordered.reserve(6);
  auto place = [&ordered](const OrientationRule& rule) {
    // Replacing in place keeps ids unique, so `ordered` ends with exactly six entries and the copy
    // into the fixed array stays in bounds.
    auto same = std::find_if(ordered.begin(), ordered.end(),
                             [&rule](const OrientationRule& r) { return r.id == rule.id; });
    if (same != ordered.end()) {
      *same = rule;
    } else {
      ordered.push_back(rule);
    }
  };
  for (const auto& rule : rules) place(rule);
  for (OrientationId id : kAllIds) {
    const bool present = std::any_of(ordered.begin(), ordered.end(),
                                     [id](const OrientationRule& r) { return r.id == id; });
    if (!present) ordered.push_back(OrientationRule{.id = id});
  }

  OrientationRules out;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    out.rules_[i] = ordered[i];
    // Indexed by orientation, not by position: this is what rule() uses to find an entry after
    // reordering.
    out.indexOf_[static_cast<std::size_t>(ordered[i].id)] = static_cast<int>(i);
  }
  return out;
}

bool OrientationRules::anyRestricted() const {
  // Looks at the rules alone, so a set of defaults in another order still counts as unrestricted.
  return std::any_of(rules_.begin(), rules_.end(),
                     [](const OrientationRule& r) { return r.isRestricted(); });
}

bool OrientationRules::anyAllowed() const {
  return std::any_of(rules_.begin(), rules_.end(),
                     [](const OrientationRule& r) { return r.allow; });
}

OrientationRules rulesForPreset(RulePreset preset) {
  std::vector<OrientationRule> rules;
  for (OrientationId id : kAllIds) {
    OrientationRule rule{.id = id};
    // Leaves A and C allowed and forbids the other four; their remaining fields keep the defaults.
    if (preset == RulePreset::upright) rule.allow = isUpright(id);
    // Class 0 is set on every orientation, while all of them stay allowed. The preset `all` meets
    // neither condition and so yields the default set.
    if (preset == RulePreset::noStack) rule.supportStackClass = 0;
    rules.push_back(rule);
  }
  return OrientationRules::fromList(rules);
}

Json toJson(const OrientationRules& rules) {
  Json j = Json::array();
  // Written in the set's own order, which fromList restores on reading.
  for (const auto& rule : rules.inOrder()) j.push_back(toJson(rule));
  return j;
}

OrientationRules orientationRulesFromJson(const Json& value) {
  auto decode = [](const Json& v) { return orientationRuleFromJson(v); };
  // A short array is filled up with defaults, and an empty one gives the default set.
  return OrientationRules::fromList(json::decodeObjectArray(value, "rules", decode));
}

}  // namespace boxvane
