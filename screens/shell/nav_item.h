#pragma once
// One destination of the rail or the bottom bar: icon (filled and in the
// primary colour when selected, outlined and muted otherwise), label, and a
// tinted background when selected.

#include <QWidget>

#include "screens/widgets/icons.h"

namespace boxvane::screens {

class NavItem : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { railRow, barColumn };

  NavItem(Shape shape, Glyph glyph, const QString& label, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  // Rail rows show their label only while the rail is expanded.
  void setLabelShown(bool shown);
  bool labelShown() const { return labelShown_; }

  QSize sizeHint() const override;

 signals:
  void tapped();
  void hoverStarted();
  void hoverEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Shape shape_;
  Glyph glyph_;
  QString label_;
  bool selected_ = false;
  bool labelShown_ = true;
  bool hovered_ = false;
};

}  // namespace boxvane::screens
