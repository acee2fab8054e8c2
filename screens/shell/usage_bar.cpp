/*
 * Shows a fraction as a coloured bar between a name and a figure text. The panel keeps the
 * fraction and tone, and its inner track reads both back while painting, so a new value needs only
 * a repaint of the track. The figure text comes from the caller and is not derived from the
 * fraction.
 */
#include "screens/shell/usage_bar.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "screens/widgets/meaning.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {

class UsageBar::Track : public QWidget {
 public:
  explicit Track(UsageBar* bar) : QWidget(bar), bar_(bar) {
    setFixedHeight(8);
    setMinimumWidth(60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QRectF all(rect());
    p.setBrush(coloursOf(this).mutedSurface);
    p.drawRoundedRect(all, 4, 4);
    if (bar_->fill() <= 0) return;
    QRectF filled = all;
    // At least as wide as the bar is high, so the rounded ends keep their shape. On a 200-pixel
    // track, 0.02 would give 4 pixels and is drawn as 8; zero has already returned and shows the
    // bare track.
    filled.setWidth(std::max(all.height(), all.width() * bar_->fill()));
    p.setBrush(bar_->barColour());
    p.drawRoundedRect(filled, 4, 4);
  }

 private:
  UsageBar* bar_;
};

UsageBar::UsageBar(const QString& label, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* name = new QLabel(label, this);
  name->setFixedWidth(32);
  track_ = new Track(this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("usageBarText"));
  setTextMeaning(text_, Meaning::muted);
  QFont small = text_->font();
  small.setPixelSize(12);
  text_->setFont(small);
  // Room for the longest figures, so the bars of one panel line up.
  text_->setMinimumWidth(QFontMetrics(small).horizontalAdvance(
      QStringLiteral("100.0%（100.00 / 100.00 m³）")));
  name->setFont(small);
  row->addWidget(name);
  row->addWidget(track_, 1, Qt::AlignVCenter);
  row->addWidget(text_);
}

void UsageBar::setValue(double fill, Tone tone, const QString& text) {
  // Only the bar is limited: 1.2 draws a full track, while the text shows whatever the caller
  // passed.
  fill_ = std::clamp(fill, 0.0, 1.0);
  tone_ = tone;
  text_->setText(text);
  track_->update();
}

QString UsageBar::text() const { return text_->text(); }

// Looked up at each paint, not stored, so a repaint picks up the current theme.
QColor UsageBar::barColour() const {
  const ThemeColours& c = coloursOf(this);
  switch (tone_) {
    case Tone::ok: return c.ok;
    case Tone::error: return c.error;
    case Tone::primary: break;
  }
  return c.primary;
}

}  // namespace boxvane::screens
