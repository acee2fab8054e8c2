#pragma once
// Lays the cargo cards out in 1 to 3 equal columns by the width it is given,
// each card as high as its width and the column count's aspect ratio ask.

#include <QLayout>
#include <QList>

namespace boxvane::screens {

class CargoGridLayout : public QLayout {
 public:
  explicit CargoGridLayout(QWidget* parent = nullptr);
  ~CargoGridLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

  // The column count of the last layout pass.
  int columns() const { return columns_; }

 private:
  // Lays out (when apply) and gives the height used.
  int arrange(const QRect& rect, bool apply);

  QList<QLayoutItem*> items_;
  int columns_ = 1;
};

}  // namespace boxvane::screens
