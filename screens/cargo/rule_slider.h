#pragma once
// Sliders from 0 to 100 in 20 steps of 5 (stack class, load-bearing class).
// The slider counts steps; a stored value between steps is shown at the
// nearest step and kept until the slider is moved.

class QSlider;
class QWidget;

namespace boxvane::screens {

QSlider* makeFiveStepSlider(QWidget* parent);
inline int sliderValue(int position) { return position * 5; }
int sliderPosition(int value);

}  // namespace boxvane::screens
