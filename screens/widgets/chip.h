#pragma once
// A choice chip: a small rounded toggle; selected chips are tinted, without a
// check mark.

#include <QPushButton>

namespace boxvane::screens {

class ChoiceChip : public QPushButton {
  Q_OBJECT

 public:
  explicit ChoiceChip(const QString& label, QWidget* parent = nullptr);
};

}  // namespace boxvane::screens
