#pragma once
// The preview table of an import: every data row with its sizes and its
// problems, rows with problems in the error colour. A model over the rows,
// so a sheet of 100,000 rows costs only the rows on screen.

#include <memory>

#include <QAbstractTableModel>
#include <QColor>

#include "import/cargo_rows.h"

namespace boxvane::screens {

class ImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { rowColumn, nameColumn, sizeColumn, weightColumn, quantityColumn, problemColumn };

  explicit ImportPreviewModel(QObject* parent = nullptr);

  void setRows(std::shared_ptr<const import::CargoRows> rows);
  void setErrorColour(const QColor& colour);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::shared_ptr<const import::CargoRows> rows_;
  QColor error_;
};

}  // namespace boxvane::screens
