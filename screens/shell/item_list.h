#pragma once
// The item list of one container: a fixed header, one row per placed box in
// loading order, and a footer naming what was not loaded.

#include <memory>

#include <QWidget>

#include "model/packing_plan.h"

class QLabel;
class QStackedLayout;
class QTreeView;

namespace boxvane::screens {

class ItemListModel;

class ItemList : public QWidget {
  Q_OBJECT

 public:
  explicit ItemList(QWidget* parent = nullptr);
  ~ItemList() override;

  void setLoad(std::shared_ptr<const ContainerLoad> load);

  QTreeView* table() const { return table_; }
  int rowCount() const;
  // The text of a cell (column 0 "#", 1 name, 2 position, 3 orientation, 4 layer).
  QString cell(int row, int column) const;
  // The swatch colour of a row.
  QColor swatch(int row) const;
  bool footerShown() const;
  QString footerText() const;
  bool emptyShown() const;

 private:
  std::shared_ptr<const ContainerLoad> load_;
  ItemListModel* model_;
  QStackedLayout* pages_;
  QLabel* empty_;
  QTreeView* table_;
  QLabel* footer_;
};

}  // namespace boxvane::screens
