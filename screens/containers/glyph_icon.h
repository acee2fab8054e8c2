#pragma once
// An icon glyph in front of a button's label, drawn in the colour the theme
// gives that kind of button and redrawn when the theme changes.

#include "screens/widgets/icons.h"

class QPushButton;

namespace boxvane::screens {

enum class ButtonInk { onPrimary, primary };

void setLeadingGlyph(QPushButton* button, Glyph glyph, ButtonInk ink);

}  // namespace boxvane::screens
