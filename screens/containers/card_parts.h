#pragma once
// Small painted pieces of the container cards.

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace boxvane::screens {

// A 4 x 38 px rounded bar in a container family's colour.
class TypeBar : public QWidget {
 public:
  explicit TypeBar(QColor colour, QWidget* parent = nullptr);
  QColor colour() const { return colour_; }
  QSize sizeHint() const override { return {4, 38}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// A 1-px horizontal rule in the theme's outline colour.
class Divider : public QWidget {
 public:
  explicit Divider(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One line of text cut with an ellipsis when it does not fit.
// A small tinted label (the primary container colour of the theme).
class Badge : public QLabel {
 public:
  explicit Badge(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace boxvane::screens
