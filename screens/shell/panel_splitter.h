#pragma once
// The 10-px strip between the setup panel and the result area: a centred
// grip, the column-resize cursor, and a drag that reports each horizontal
// movement and its end.

#include <functional>

#include <QWidget>

namespace boxvane::screens {

inline constexpr int kSplitterWidth = 10;

class PanelSplitter : public QWidget {
  Q_OBJECT

 public:
  PanelSplitter(std::function<void(double dx)> onDrag, std::function<void()> onDragEnd,
                QWidget* parent = nullptr);

  bool dragging() const { return dragging_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(double)> onDrag_;
  std::function<void()> onDragEnd_;
  bool dragging_ = false;
  double lastX_ = 0;
};

}  // namespace boxvane::screens
