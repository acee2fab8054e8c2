#pragma once
// One row of the step list, painted by itself: swatch, step number, cargo
// name and count on the first line, a wrapping row of detail chips below.

#include <vector>

#include <QString>
#include <QWidget>

#include "views/icon_font.h"
#include "views/load_steps.h"

namespace boxvane::views {

class StepTile : public QWidget {
  Q_OBJECT

 public:
  StepTile(const LoadStep& step, int index, const IconFont& icons, QWidget* parent = nullptr);

  int index() const { return index_; }
  // From the list's selection s: selected = (index == s), later = s >= 0 and index > s.
  void setSelection(int selectedStep);
  bool isSelected() const { return selected_; }
  bool isLater() const { return later_; }

  struct Chip {
    Icon icon;
    QString text;
  };
  const std::vector<Chip>& chips() const { return chips_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // Chip rectangles laid out in rows for a tile of the given width.
  std::vector<QRectF> chipRects(int width) const;

 signals:
  void tapped(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintFirstLine(QPainter& painter);
  void paintChips(QPainter& painter);

  int index_;
  QString number_, name_, count_;
  QColor swatch_;
  std::vector<Chip> chips_;
  IconFont icons_;
  bool selected_ = false;
  bool later_ = false;
};

}  // namespace boxvane::views
