#pragma once
// A 1-px rule in the theme's outline colour, between sections and parts of
// a dialog.

#include <QWidget>

namespace boxvane::screens {

class ThinDivider : public QWidget {
  Q_OBJECT

 public:
  explicit ThinDivider(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace boxvane::screens
