#pragma once
// An on/off switch: a rounded track with a round knob, painted from the
// theme (primary when on).

#include <QAbstractButton>

namespace boxvane::screens {

class ToggleSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {44, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace boxvane::screens
