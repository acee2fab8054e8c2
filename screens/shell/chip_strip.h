#pragma once
// A row of chips that scrolls sideways when it does not fit. The scroll bar
// gets its own room under the chips instead of covering them, and the row is
// no taller than the chips when everything fits.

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

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitHeight();
};

}  // namespace boxvane::screens
