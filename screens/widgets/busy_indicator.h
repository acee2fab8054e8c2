#pragma once
// An indeterminate circular progress indicator in the primary colour. It
// turns only while visible.

#include <QTimer>
#include <QWidget>

namespace boxvane::screens {

class BusyIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit BusyIndicator(int diameter = 36, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer timer_;
  int angle_ = 0;
};

}  // namespace boxvane::screens
