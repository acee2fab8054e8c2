#pragma once
// The few colours the result views use beyond the fixed scene table, by
// meaning, taken from the widget's palette so both themes follow.

#include <QColor>
#include <QPalette>

#include "views/hsl_colour.h"

namespace boxvane::views {

struct ViewTheme {
  bool dark;
  QColor primary;
  QColor primaryContainer;
  QColor secondaryText;
  QColor mutedSurface;  // header strips, chips, progress tracks
  QColor divider;
};

bool isDarkPalette(const QPalette& palette);
ViewTheme viewTheme(const QPalette& palette);

inline QColor toQColor(Argb argb) { return QColor::fromRgba(argb); }

}  // namespace boxvane::views
