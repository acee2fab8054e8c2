/*
 * Shows the fleet model through a sorting proxy in a tree view, so a row on screen and a
 * container's place in the plan are different numbers. setShown() maps from plan to screen, and
 * containerAt() maps back before containerChosen is emitted. Callers outside thus deal in plan
 * indexes, whatever the sort order.
 */
#include "screens/shell/fleet_table.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/shell/fleet_model.h"

namespace boxvane::screens {

FleetTable::FleetTable(QWidget* parent)
    : QWidget(parent), model_(new FleetModel(this)), sorted_(new QSortFilterProxyModel(this)) {
  setObjectName(QStringLiteral("fleetTable"));
  sorted_->setSourceModel(model_);
  // Makes the proxy compare the model's raw numbers instead of the displayed text.
  sorted_->setSortRole(FleetModel::kSortRole);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("fleetTableView"));
  // The shown container's row is tinted like a chosen chip.
  view_->setProperty("rowChoice", true);
  // The header leaves room for the sort arrow on every column, and rounds
  // its top corners along the card it sits in.
  view_->setProperty("sortable", true);
  view_->setProperty("inCard", true);
  view_->setModel(sorted_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAllColumnsShowFocus(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setTextElideMode(Qt::ElideRight);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setSortingEnabled(true);
  view_->sortByColumn(FleetModel::container, Qt::AscendingOrder);
  QHeaderView* header = view_->header();
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The container name takes the width the other columns leave and is elided when that is too
  // little.
  header->setSectionResizeMode(FleetModel::container, QHeaderView::Stretch);
  column->addWidget(view_);

  // A click picks the row under the pointer; Enter picks the current row.
  const auto choose = [this](const QModelIndex& index) {
    if (index.isValid()) emit containerChosen(containerAt(index.row()));
  };
  connect(view_, &QAbstractItemView::clicked, this, choose);
  // Where the platform activates items on a single click, one click sends both signals, so
  // receivers must accept the same index twice.
  connect(view_, &QAbstractItemView::activated, this, choose);
}

// Another plan resets the rows and with them the selection, so setShown() has to follow. The proxy
// keeps its sort column.
void FleetTable::setPlan(std::shared_ptr<const PackingPlan> plan) {
  model_->setPlan(std::move(plan));
}

void FleetTable::setShown(int index) {
  const QModelIndex row = sorted_->mapFromSource(model_->index(index, 0));
  // An index outside the plan, such as -1, maps to no row and clears the selection.
  if (!row.isValid()) {
    view_->clearSelection();
    return;
  }
  // Moving the current row from code emits neither clicked nor activated, so this does not come
  // back as containerChosen.
  view_->selectionModel()->setCurrentIndex(
      row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(row);
}

int FleetTable::rowCount() const { return sorted_->rowCount(); }

// With volumes of 80, 60 and 90 % sorted upwards, the rows show containers 1, 0 and 2, so row 0
// gives 1. A row outside the table gives -1.
int FleetTable::containerAt(int row) const {
  return sorted_->mapToSource(sorted_->index(row, 0)).row();
}

QString FleetTable::cell(int row, int column) const {
  return sorted_->data(sorted_->index(row, column), Qt::DisplayRole).toString();
}

}  // namespace boxvane::screens
