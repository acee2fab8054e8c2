#pragma once
// A header strip tinted with the primary container colour at half strength.

#include <QFrame>

namespace boxvane::screens {

class TintedStrip : public QFrame {
  Q_OBJECT

 public:
  explicit TintedStrip(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace boxvane::screens
