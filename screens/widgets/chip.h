#pragma once
// A choice chip: a small rounded toggle; selected chips are tinted, without a
// check mark.

#include <QPushButton>

namespace boxvane::screens {

class ChoiceChip : public QPushButton {
  Q_OBJECT

 public:
  explicit ChoiceChip(const QString& label, QWidget* parent = nullptr);

  // Wide enough for the bold text of the selected state in either state, so
  // selecting a chip neither cuts its text nor shifts its neighbours.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace boxvane::screens
