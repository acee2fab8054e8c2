#pragma once
// A row of chips that scrolls sideways when it does not fit. The scroll bar
// gets its own room under the chips instead of covering them, and the row is
// no taller than the chips when everything fits. The selected chip is kept
// wholly in sight; the first one brings the row back to its start.

#include <QPointer>
#include <QScrollArea>

namespace boxvane::screens {

class ChipStrip : public QScrollArea {
  Q_OBJECT

 public:
  explicit ChipStrip(QWidget* parent = nullptr);

  // Takes the strip of chips (deleting the one before).
  void setStrip(QWidget* strip);
  // Whether the chips are wider than the row, so the scroll bar shows.
  bool overflows() const;
  // The chip to keep in sight (a child of the strip), or none.
  void setSelected(QWidget* chip);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitHeight();
  // Brings the selected chip into sight once the strip is laid out: a
  // scroll measured before that uses the chips' stale places and widths.
  void revealSoon();
  void reveal();

  QPointer<QWidget> selected_;
  bool revealPending_ = false;
};

}  // namespace boxvane::screens
