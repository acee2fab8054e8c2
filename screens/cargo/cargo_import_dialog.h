#pragma once
// The cargo import ("导入货物"): reads the file off the UI thread, maps
// columns to fields, previews every row with its problems, and on "导入"
// hands the rows without problems to the store in one operation. Nothing
// reaches the library before that.

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QDialog>

#include "import/cargo_rows.h"
#include "import/import_source.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class BusyIndicator;
class ElidedLabel;
class ImportMappingForm;
class ImportPreviewModel;

class CargoImportDialog : public QDialog {
  Q_OBJECT

 public:
  // Starts reading `path` (UTF-8) at once.
  CargoImportDialog(store::AppStore& store, std::string path, QWidget* parent = nullptr);
  ~CargoImportDialog() override;

  // Children: "importSheet", "importLengthUnit", "importWeightUnit",
  // "importMapping" (with "mapField_<key>"), "importPreview", "importStatus",
  // "importSummary", "importQuantities", "importCancel", "importConfirm".
  bool reading() const { return reading_; }
  const import::CargoRows* rows() const { return rows_.get(); }
  ImportMappingForm* mappingForm() const { return mapping_; }
  // The snack bar text after a confirmed import.
  const QString& doneMessage() const { return doneMessage_; }

  // The "导入" button: asks about taken names, then imports and closes.
  void confirm();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void startReading(std::optional<int> sheet);
  void finishReading(std::shared_ptr<import::ImportSource> source, QString error);
  void recheck();
  void fitIntoWindow();
  void showStatus(const QString& text, bool isError);

  store::AppStore& store_;
  std::string path_;
  std::thread reader_;
  bool reading_ = false;
  std::shared_ptr<import::ImportSource> source_;
  std::shared_ptr<const import::CargoRows> rows_;
  QString doneMessage_;

  ElidedLabel* file_;
  QWidget* sheetRow_;
  QComboBox* sheet_;
  QComboBox* lengthUnit_;
  QComboBox* weightUnit_;
  ImportMappingForm* mapping_;
  ImportPreviewModel* model_;
  QTableView* preview_;
  BusyIndicator* busy_;
  QLabel* status_;
  QLabel* summary_;
  QCheckBox* quantities_;
  QPushButton* confirm_;
};

// Shows the import of `path` (through the modal seam); the snack bar text
// of a confirmed import, or nothing.
std::optional<QString> runCargoImport(QWidget* parent, store::AppStore& store,
                                      const std::string& path);

}  // namespace boxvane::screens
