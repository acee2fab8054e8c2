/*
 * Keeps a working copy of the orientation rules and lets rows and preset buttons change it. An
 * edit in a row is merged into rules_, while a preset goes through replaceAll, which overwrites
 * rules_ and pushes each part back into its row. Both paths store the new set first and then hand
 * all of it to onChanged_, so rules() and the callback agree.
 */
#include "screens/cargo/rule_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/cargo/cargo_draft.h"
#include "screens/cargo/orientation_rule_row.h"
#include "screens/cargo/thin_divider.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {

RuleEditor::RuleEditor(const OrientationRules& rules, OnChanged onChanged, QWidget* parent)
    : Card(parent), rules_(rules), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("ruleEditor"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);

  auto* presets = new QHBoxLayout;
  presets->setSpacing(4);
  presets->addWidget(new QLabel(QStringLiteral("快速设置："), this));
  const struct {
    RulePreset preset;
    const char* objectName;
  } kButtons[] = {{RulePreset::all, "presetAll"},
                  {RulePreset::upright, "presetUpright"},
                  {RulePreset::noStack, "presetNoStack"}};
  for (const auto& entry : kButtons) {
    // The enum value serves as the index, so kRulePresets must stay in the order of RulePreset.
    const auto& info = kRulePresets[static_cast<int>(entry.preset)];
    QPushButton* button =
        textButton(QString::fromUtf8(info.label.data(), static_cast<int>(info.label.size())), this);
    button->setObjectName(QString::fromLatin1(entry.objectName));
    // Copied for the click handler, because kButtons is local to the constructor and gone by the
    // time a button is pressed.
    const RulePreset preset = entry.preset;
    connect(button, &QPushButton::clicked, this,
            [this, preset] { replaceAll(rulesForPreset(preset)); });
    presets->addWidget(button);
  }
  presets->addStretch(1);
  column->addLayout(presets);

  column->addWidget(new ThinDivider(this));

  for (const auto& orientation : kOrientations) {
    auto* row = new OrientationRuleRow(rules_.rule(orientation.member),
                                       [this](const OrientationRule& rule) {
                                         // withRule gets no orientation besides the rule, so the
                                         // rule itself has to say which one it belongs to.
                                         rules_ = cargo::withRule(rules_, rule);
                                         if (onChanged_) onChanged_(rules_);
                                       },
                                       this);
    // Rows are filed by enum value, which must lie in 0 to 5 to fit rows_; row() and replaceAll
    // look them up the same way.
    rows_[static_cast<int>(orientation.member)] = row;
    column->addWidget(row);
  }

  auto* note = new QLabel(
      QStringLiteral("承重等级＝该姿态下能承受的堆码等级上限；最多层数＝沿竖直方向最多堆几层（1 "
                     "表示不可堆叠）"),
      this);
  note->setWordWrap(true);
  setTextMeaning(note, Meaning::muted);
  column->addWidget(note);
}

void RuleEditor::replaceAll(const OrientationRules& rules) {
  rules_ = rules;
  for (const auto& orientation : kOrientations) {
    rows_[static_cast<int>(orientation.member)]->setRule(rules_.rule(orientation.member));
  }
  // Comes after the loop, when each row has been given its new rule. An empty callback is allowed,
  // and calling it unchecked would throw.
  if (onChanged_) onChanged_(rules_);
}

}  // namespace boxvane::screens
