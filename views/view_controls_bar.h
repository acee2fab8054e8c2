#pragma once
// The row under the 3D picture: height filter slider, rotate and reset
// buttons, and the caption with the shown height and zoom.

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace boxvane::views {

class IconFont;

class ViewControlsBar : public QWidget {
  Q_OBJECT

 public:
  ViewControlsBar(const IconFont& icons, QWidget* parent = nullptr);

  // Shows the slider at sliderValueMm of 0 .. maxTopMm and the caption.
  void showState(double sliderValueMm, double maxTopMm, double zoom);

 signals:
  void sliderMoved(double valueMm);
  void rotateLeftClicked();
  void rotateRightClicked();
  void resetClicked();
  void fitClicked();

 private:
  QSlider* slider_;
  QLabel* caption_;
  double maxTopMm_ = 1;
};

}  // namespace boxvane::views
