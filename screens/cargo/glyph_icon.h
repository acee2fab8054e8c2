#pragma once
// Icons beside button labels, drawn from the icon font in a theme colour.
// Without the font the label alone says what the button does.

#include <QColor>
#include <QIcon>

#include "screens/widgets/icons.h"

class QAbstractButton;

namespace boxvane::screens {

// A null icon when the font lacks the glyph.
QIcon glyphIcon(Glyph glyph, const QColor& colour, int pixelSize = 18);

// Where the button's label sits: on the primary colour (filled buttons) or
// in it (text and outlined buttons).
enum class GlyphOn { primary, surface };
void setLeadingGlyph(QAbstractButton* button, Glyph glyph, GlyphOn on);

}  // namespace boxvane::screens
