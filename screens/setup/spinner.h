#pragma once
// A small spinning progress arc drawn as a button's icon while a
// computation runs.

#include <QColor>
#include <QObject>
#include <QTimer>

class QAbstractButton;

namespace boxvane::screens {

class ButtonSpinner : public QObject {
  Q_OBJECT

 public:
  ButtonSpinner(QAbstractButton* button, QColor colour);

  void start();
  void stop();
  bool spinning() const { return timer_.isActive(); }

 private:
  void drawFrame();

  QAbstractButton* button_;
  QColor colour_;
  QTimer timer_;
  int angle_ = 0;
};

}  // namespace boxvane::screens
