/*
 * Paints one glyph of the icon font into a transparent pixmap and sets it on a button, in a colour
 * from that button's theme.
 */
#include "screens/cargo/glyph_icon.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

QIcon glyphIcon(Glyph glyph, const QColor& colour, int pixelSize) {
  const IconFont& icons = IconFont::instance();
  if (!icons.hasGlyph(glyph)) return {};
  // Twice the size, so the icon stays sharp on high-density screens.
  QPixmap pixmap(pixelSize * 2, pixelSize * 2);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is changed and handed to the icon.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    icons.paint(painter, QRectF(0, 0, pixelSize * 2, pixelSize * 2), glyph, colour);
  }
  // At ratio 2, a pixmap 36 pixels wide is laid out as 18.
  pixmap.setDevicePixelRatio(2);
  return QIcon(pixmap);
}

void setLeadingGlyph(QAbstractButton* button, Glyph glyph, GlyphOn on) {
  const ThemeColours& colours = coloursOf(button);
  const QColor colour = on == GlyphOn::primary ? colours.onPrimary : colours.primary;
  button->setIcon(glyphIcon(glyph, colour));
  button->setIconSize(QSize(18, 18));
}

}  // namespace boxvane::screens
