/*
 * Serves the rows of an import to a Qt table view, making each cell's text only when the view asks
 * for it. setRows swaps in a shared, read-only row set under a model reset, and without a set the
 * table is empty. The values of the Column enum serve as column numbers, so kColumns has to match
 * their count.
 */
#include "screens/cargo/import_preview_model.h"

#include "screens/cargo/cargo_texts.h"

namespace boxvane::screens {
namespace {

constexpr int kColumns = 6;

QString q(const std::string& s) { return QString::fromStdString(s); }

QString cm(double mm) { return q(cargo::centimetreText(mm)); }

}  // namespace

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::setRows(std::shared_ptr<const import::CargoRows> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void ImportPreviewModel::setErrorColour(const QColor& colour) {
  error_ = colour;
  // The rows stay the same, so dataChanged over the whole table is enough and no reset is needed.
  // An empty table has no corner cells to name.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and the cells of a table have no children.
  if (parent.isValid() || !rows_) return 0;
  return static_cast<int>(rows_->rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (!rows_ || !index.isValid() || index.row() >= rowCount()) return {};
  const import::CargoRow& row = rows_->rows[static_cast<std::size_t>(index.row())];
  if (role == Qt::ForegroundRole) {
    // Until setErrorColour has been given a valid colour, rows with problems keep the view's
    // default.
    if (!row.ok() && error_.isValid()) return error_;
    return {};
  }
  if (role == Qt::TextAlignmentRole && index.column() != nameColumn &&
      index.column() != problemColumn) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case rowColumn:
      return row.rowNumber;
    case nameColumn:
      return q(row.name);
    case sizeColumn:
      // One side that is zero or negative turns the whole size into a dash: 1200 × 0 × 800 mm
      // shows no numbers.
      if (row.lengthMm <= 0 || row.widthMm <= 0 || row.heightMm <= 0) return QStringLiteral("—");
      return cm(row.lengthMm) + QStringLiteral(" × ") + cm(row.widthMm) + QStringLiteral(" × ") +
             cm(row.heightMm);
    case weightColumn:
      return q(cargo::weightText(row.grossWeightKg));
    case quantityColumn:
      return row.quantity ? QVariant(*row.quantity) : QVariant(QString());
    case problemColumn: {
      // Display and tooltip differ here: the cell joins the problems on one line, the tooltip puts
      // each on its own, and a row without problems has no tooltip.
      if (row.ok()) return role == Qt::DisplayRole ? QStringLiteral("可导入") : QVariant();
      QStringList problems;
      for (const auto& p : row.problems) problems << q(p);
      return problems.join(role == Qt::DisplayRole ? QStringLiteral("；") : QStringLiteral("\n"));
    }
    default:
      return {};
  }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case rowColumn: return QStringLiteral("行");
    case nameColumn: return QStringLiteral("名称");
    case sizeColumn: return QStringLiteral("长 × 宽 × 高 (cm)");
    case weightColumn: return QStringLiteral("毛重 (kg)");
    case quantityColumn: return QStringLiteral("数量");
    case problemColumn: return QStringLiteral("检查");
    default: return {};
  }
}

}  // namespace boxvane::screens
