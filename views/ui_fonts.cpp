/*
 * Builds a font from an ordered list of CJK families, letting Qt take the first one available.
 */
#include "views/ui_fonts.h"

#include <QStringList>

namespace boxvane::views {

QFont uiFont(int pixelSize, QFont::Weight weight) {
  QFont font;
  font.setFamilies({"Noto Sans CJK SC", "Noto Sans SC", "Microsoft YaHei", "PingFang SC"});
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

}  // namespace boxvane::views
