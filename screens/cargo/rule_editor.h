#pragma once
// The rule editor card of the cargo editor: three presets that replace the
// whole rule set, then one row per orientation A to F.

#include <array>
#include <functional>

#include "model/orientation_rule.h"
#include "screens/widgets/card.h"

namespace boxvane::screens {

class OrientationRuleRow;

class RuleEditor : public Card {
  Q_OBJECT

 public:
  using OnChanged = std::function<void(const OrientationRules&)>;

  RuleEditor(const OrientationRules& rules, OnChanged onChanged, QWidget* parent = nullptr);

  const OrientationRules& rules() const { return rules_; }
  // Rows in table order A..F ("ruleRowA" ..); presets "presetAll",
  // "presetUpright", "presetNoStack".
  OrientationRuleRow* row(OrientationId id) const { return rows_[static_cast<int>(id)]; }

 private:
  void replaceAll(const OrientationRules& rules);

  OrientationRules rules_;
  OnChanged onChanged_;
  std::array<OrientationRuleRow*, 6> rows_{};
};

}  // namespace boxvane::screens
