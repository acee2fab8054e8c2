#pragma once
// The column of each field, as drop-downs: "（不导入）" or one of the
// sheet's columns ("C · 长度(cm)"). The fields that still need a column
// are marked with *: a mapped size column covers length, width and height.

#include <array>

#include <QWidget>

#include "import/column_mapping.h"
#include "import/import_field.h"
#include "import/source_table.h"

class QComboBox;
class QLabel;

namespace boxvane::screens {

class ImportMappingForm : public QWidget {
  Q_OBJECT

 public:
  explicit ImportMappingForm(QWidget* parent = nullptr);

  // Fills the drop-downs from the table's columns and shows the mapping.
  void setSource(const import::SourceTable& table, const import::ColumnMapping& mapping);
  // The mapping as shown (header row of the last setSource).
  import::ColumnMapping mapping() const { return mapping_; }

  // "mapField_<key>", e.g. "mapField_height".
  QComboBox* box(import::ImportField field) const { return boxes_[import::indexOf(field)]; }

 signals:
  void mappingChanged();

 private:
  void markRequired();

  std::array<QComboBox*, import::kImportFieldCount> boxes_{};
  std::array<QLabel*, import::kImportFieldCount> labels_{};
  import::ColumnMapping mapping_;
  bool filling_ = false;
};

}  // namespace boxvane::screens
