#pragma once
// One orientation's rule in the cargo editor: the letter badge, whether it is
// allowed, the load-bearing class and the most layers. The row edits a copy
// and hands each changed rule back.

#include <functional>

#include <QWidget>

#include "model/orientation_rule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace boxvane::screens {

class OrientationRuleRow : public QWidget {
  Q_OBJECT

 public:
  using OnChanged = std::function<void(const OrientationRule&)>;

  OrientationRuleRow(const OrientationRule& rule, OnChanged onChanged, QWidget* parent = nullptr);

  const OrientationRule& rule() const { return rule_; }
  // Shows `rule` without handing anything back.
  void setRule(const OrientationRule& rule);

  // Children: "ruleAllow", "ruleSupportText", "ruleSupportSlider",
  // "ruleMaxLayers"; "ruleControls" holds the last three.
  QCheckBox* allowBox() const { return allow_; }
  QSlider* supportSlider() const { return support_; }
  QComboBox* maxLayersBox() const { return maxLayers_; }
  QWidget* controls() const { return controls_; }

 private:
  void show(const OrientationRule& rule);
  void handBack(const OrientationRule& rule);

  OrientationRule rule_;
  OnChanged onChanged_;
  QWidget* badge_;
  QCheckBox* allow_;
  QWidget* controls_;
  QLabel* supportText_;
  QSlider* support_;
  QComboBox* maxLayers_;
};

}  // namespace boxvane::screens
