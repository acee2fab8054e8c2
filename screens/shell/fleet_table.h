#pragma once
// The fleet overview: a sortable table of the shown plan's containers
// ("集装箱", "件数", "体积利用率", "重量 (kg)", "载重利用率"). The shown
// container's row is selected; clicking a row (or Enter on it) asks to show
// that container.

#include <memory>

#include <QWidget>

#include "model/packing_plan.h"

class QSortFilterProxyModel;
class QTreeView;

namespace boxvane::screens {

class FleetModel;

class FleetTable : public QWidget {
  Q_OBJECT

 public:
  explicit FleetTable(QWidget* parent = nullptr);

  // The plan is shared, not copied; the same plan keeps the sort order and
  // the scroll position.
  void setPlan(std::shared_ptr<const PackingPlan> plan);
  // Selects the row of the container at `index` in the plan and scrolls it
  // into view.
  void setShown(int index);

  QTreeView* view() const { return view_; }
  FleetModel* model() const { return model_; }
  int rowCount() const;
  // The container index (in plan order) shown on the table's row `row`,
  // as sorted on screen.
  int containerAt(int row) const;
  // The text of a cell on screen, as sorted.
  QString cell(int row, int column) const;

 signals:
  void containerChosen(int index);

 private:
  FleetModel* model_;
  QSortFilterProxyModel* sorted_;
  QTreeView* view_;
};

}  // namespace boxvane::screens
