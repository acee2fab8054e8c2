/*
 * Gives a button an icon drawn from the icon font and keeps its colour in step with the theme.
 * setLeadingGlyph attaches a helper object that paints once on creation and again whenever its
 * event filter sees the button's style or palette change.
 */
#include "screens/containers/glyph_icon.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

constexpr int kGlyphSize = 18;

class GlyphInk : public QObject {
 public:
  GlyphInk(QPushButton* button, Glyph glyph, ButtonInk ink)
      : QObject(button), button_(button), glyph_(glyph), ink_(ink) {
    button->installEventFilter(this);
    repaint();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ &&
        (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)) {
      repaint();
    }
    // The event is only observed; returning true would keep the button from handling it.
    return false;
  }

 private:
  void repaint() {
    const ThemeColours& colours = coloursOf(button_);
    const QColor colour = ink_ == ButtonInk::onPrimary ? colours.onPrimary : colours.primary;
    const qreal ratio = button_->devicePixelRatioF();
    // Sized in device pixels: at a ratio of 1.5 the 18 logical pixels become 27. Setting the ratio
    // on the pixmap lets the painting below use logical coordinates.
    QPixmap pixmap(QSize(kGlyphSize, kGlyphSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    IconFont::instance().paint(painter, QRectF(0, 0, kGlyphSize, kGlyphSize), glyph_, colour);
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    button_->setIcon(QIcon(pixmap));
    button_->setIconSize(QSize(kGlyphSize, kGlyphSize));
  }

  QPushButton* button_;
  Glyph glyph_;
  ButtonInk ink_;
};

}  // namespace

void setLeadingGlyph(QPushButton* button, Glyph glyph, ButtonInk ink) {
  // Not leaked: the button is the helper's parent and deletes it.
  new GlyphInk(button, glyph, ink);
}

}  // namespace boxvane::screens
