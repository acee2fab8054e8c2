/*
 * Builds the step-counting slider and finds the step at which a stored value is shown.
 */
#include "screens/cargo/rule_slider.h"

#include <algorithm>
#include <cmath>

#include <QSlider>

namespace boxvane::screens {

QSlider* makeFiveStepSlider(QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(0, 20);
  slider->setSingleStep(1);
  // Qt's default page step of 10 would move the value by 50 at once.
  slider->setPageStep(1);
  return slider;
}

// 37 / 5 is 7.4 and gives step 7, 38 / 5 is 7.6 and gives step 8; values outside 0 to 100 stop at
// the end steps.
int sliderPosition(int value) {
  return std::clamp(static_cast<int>(std::lround(value / 5.0)), 0, 20);
}

}  // namespace boxvane::screens
