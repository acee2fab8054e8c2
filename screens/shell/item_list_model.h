/*
 * Holds its own rows and colours, both replaced together by setLoad(), so views need no access to
 * the load itself.
 */
#pragma once
// Rows of the item list: placed boxes by sequence, with their display colours.

#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractTableModel>

#include "model/packing_plan.h"

namespace boxvane::screens {

class ItemListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The order is the column order on screen and must match the header texts; columnCount_ stays
  // last because it serves as the count.
  enum Column { number = 0, cargo, position, orientation, layer, columnCount_ };

  explicit ItemListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void setLoad(const ContainerLoad* load);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<PlacedBox> rows_;
  // Keyed by box id, so boxes of one id share a swatch.
  std::unordered_map<std::string, std::uint32_t> colours_;
};

}  // namespace boxvane::screens
