#pragma once
// How the shell makes the page of each destination. A destination without a
// maker shows an empty page until its screen is wired in.

#include <array>
#include <functional>

#include "screens/widgets/one_shot_timer.h"

class QWidget;

namespace boxvane::screens {

using PageMaker = std::function<QWidget*(QWidget* parent)>;
using ShellPages = std::array<PageMaker, 4>;

struct ShellTiming {
  TimerFactory timers = qtTimers();
  int railAnimationMs = 180;
};

}  // namespace boxvane::screens
