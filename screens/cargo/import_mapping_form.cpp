/*
 * Builds a label and a drop-down per import field and keeps mapping_ in step with them. setSource
 * refills the drop-downs from a table and a mapping; a later choice writes its column into
 * mapping_, renews the required marks and emits mappingChanged. filling_ is what tells a refill
 * from a choice.
 */
#include "screens/cargo/import_mapping_form.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace boxvane::screens {
namespace {

constexpr int kPairsPerRow = 4;  // label + drop-down, four pairs a line
// A stray cell far to the right must not fill every drop-down with
// thousands of empty columns.
constexpr int kMaxOfferedColumns = 256;

}  // namespace

ImportMappingForm::ImportMappingForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("importMapping"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  for (std::size_t i = 0; i < import::kImportFieldCount; ++i) {
    const auto& field = import::kImportFields[i];
    auto* text = new QLabel(this);
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("mapField_") +
                         QString::fromLatin1(field.key.data(), static_cast<int>(field.key.size())));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(6);
    text->setBuddy(combo);
    // Field 5 lands in row 1, pair 1: its label in grid column 2, its drop-down in column 3.
    const int row = static_cast<int>(i) / kPairsPerRow;
    const int pair = static_cast<int>(i) % kPairsPerRow;
    grid->addWidget(text, row, pair * 2);
    grid->addWidget(combo, row, pair * 2 + 1);
    grid->setColumnStretch(pair * 2 + 1, 1);
    boxes_[i] = combo;
    labels_[i] = text;
    connect(combo, &QComboBox::currentIndexChanged, this, [this, i](int index) {
      // Clearing and refilling a drop-down also moves its index. Without this return, those moves
      // would overwrite mapping_ and emit mappingChanged.
      if (filling_) return;
      // The item data holds the sheet column, so an entry's place in the list doesn't matter.
      mapping_.columns[i] = boxes_[i]->itemData(index).toInt();
      markRequired();
      emit mappingChanged();
    });
  }
  markRequired();
}

void ImportMappingForm::setSource(const import::SourceTable& table,
                                  const import::ColumnMapping& mapping) {
  filling_ = true;
  mapping_ = mapping;
  for (std::size_t i = 0; i < import::kImportFieldCount; ++i) {
    QComboBox* combo = boxes_[i];
    combo->clear();
    combo->addItem(QStringLiteral("（不导入）"), import::kNoColumn);
    const int offered = std::min(table.columnCount, kMaxOfferedColumns);
    for (int c = 0; c < offered; ++c) {
      combo->addItem(QString::fromStdString(import::columnTitle(table, mapping, c)), c);
    }
    // A mapped column beyond the offered ones gets its own entry: of 300 columns, 0 to 255 are
    // offered and a mapping to 299 is appended.
    if (mapping.columns[i] >= offered) {
      combo->addItem(QString::fromStdString(import::columnTitle(table, mapping, mapping.columns[i])),
                     mapping.columns[i]);
    }
    const int at = combo->findData(mapping.columns[i]);
    combo->setCurrentIndex(at >= 0 ? at : 0);
  }
  filling_ = false;
  markRequired();
}

void ImportMappingForm::markRequired() {
  for (std::size_t i = 0; i < import::kImportFieldCount; ++i) {
    const auto& field = import::kImportFields[i];
    QString label = QString::fromUtf8(field.label.data(), static_cast<int>(field.label.size()));
    if (import::needsColumn(mapping_, field.field)) label += QStringLiteral(" *");
    labels_[i]->setText(label);
  }
}

}  // namespace boxvane::screens
