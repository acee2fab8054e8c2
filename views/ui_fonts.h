#pragma once
// Fonts of the view texts: a CJK face first so that Chinese never falls back
// to boxes, sized in logical pixels.

#include <QFont>

namespace boxvane::views {

QFont uiFont(int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace boxvane::views
