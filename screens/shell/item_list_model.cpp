/*
 * Turns one container's placed boxes into a read-only table and gives each box id one swatch
 * colour. setLoad() takes the boxes in sequence order, builds the colour map from them and resets
 * the model; data() then reads both. The load pointer is not kept, so a changed load shows only
 * after another setLoad().
 */
#include "screens/shell/item_list_model.h"

#include <QColor>
#include <QFont>

#include "screens/shell/result_figures.h"
#include "views/cargo_colours.h"

namespace boxvane::screens {

// A null load empties the list. The reset encloses the changes to rows and colours, so an attached
// view never asks for a mix of old and new.
void ItemListModel::setLoad(const ContainerLoad* load) {
  beginResetModel();
  rows_ = load ? placedBySequence(*load) : std::vector<PlacedBox>{};
  std::vector<std::pair<std::string, views::Argb>> pairs;
  for (const PlacedBox& box : rows_) {
    // The first box of an id supplies its colour: with ids A, B, A the third box adds no pair.
    const bool seen = std::any_of(pairs.begin(), pairs.end(),
                                  [&box](const auto& pair) { return pair.first == box.boxId(); });
    if (!seen) pairs.emplace_back(box.boxId(), box.colorValue());
  }
  colours_.clear();
  for (const auto& [id, colour] : views::buildCargoColours(pairs)) colours_[id] = colour;
  endResetModel();
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columnCount_;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const PlacedBox& box = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    switch (index.column()) {
      case number: return box.sequence();
      case cargo: return QString::fromStdString(box.boxName());
      case position: return QString::fromStdString(positionText(box));
      case orientation: return QString::fromUtf8(memberName(box.orientation()).data());
      // stackLevel() 0 shows as layer 1.
      case layer: return box.stackLevel() + 1;
      default: return {};
    }
  }
  if (role == Qt::DecorationRole && index.column() == cargo) {
    // An id absent from the map falls back to the box's own colour.
    const auto found = colours_.find(box.boxId());
    return QColor::fromRgba(found != colours_.end() ? found->second : box.colorValue());
  }
  if (role == Qt::TextAlignmentRole && index.column() != cargo) {
    return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
  }
  return {};
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeaders[] = {"#", "货物", "位置 (X,Y,Z)", "姿态", "层"};
  return section >= 0 && section < columnCount_ ? QString::fromUtf8(kHeaders[section])
                                                : QVariant();
}

}  // namespace boxvane::screens
