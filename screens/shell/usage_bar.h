#pragma once
// One usage bar row: the label in a 32-px column, an 8-px bar with rounded
// ends on a muted track, then the figure text in the secondary colour.

#include <QColor>
#include <QWidget>

class QLabel;

namespace boxvane::screens {

class UsageBar : public QWidget {
  Q_OBJECT

 public:
  enum class Tone { primary, ok, error };

  explicit UsageBar(const QString& label, QWidget* parent = nullptr);

  // `fill` is clamped to 0..1.
  void setValue(double fill, Tone tone, const QString& text);

  double fill() const { return fill_; }
  Tone tone() const { return tone_; }
  QString text() const;
  // The colour the bar is painted in under the current theme.
  QColor barColour() const;

 private:
  class Track;

  double fill_ = 0;
  Tone tone_ = Tone::primary;
  Track* track_;
  QLabel* text_;
};

}  // namespace boxvane::screens
