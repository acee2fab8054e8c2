#pragma once
// The rows of the fleet overview: one per container of the shown plan, with
// its boxes, volume utilisation, weight and payload ratio. It reads the plan
// it is given (shared with the result panel) and keeps nothing of its own.

#include <memory>

#include <QAbstractTableModel>

#include "model/packing_plan.h"

namespace boxvane::screens {

class FleetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { container = 0, boxes, volume, weight, payload, columnCount_ };
  // The number a column sorts by (the container's position, a count, a
  // percentage or kilograms), so sorting is by value, not by text.
  static constexpr int kSortRole = Qt::UserRole + 1;
  // True for a row whose container carries more than its payload.
  static constexpr int kOverweightRole = Qt::UserRole + 2;

  explicit FleetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Resets the rows only when the plan is another one.
  void setPlan(std::shared_ptr<const PackingPlan> plan);
  const PackingPlan* plan() const { return plan_.get(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::shared_ptr<const PackingPlan> plan_;
};

}  // namespace boxvane::screens
