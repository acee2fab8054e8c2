#pragma once
// A small tinted label chip ("堆码 80", "A", "有限制") on a cargo card.

#include <QLabel>

namespace boxvane::screens {

class SmallChip : public QLabel {
  Q_OBJECT

 public:
  explicit SmallChip(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace boxvane::screens
