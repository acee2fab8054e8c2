#pragma once
// Asks for one cargo line's quantity. "不装" gives 0, "确定" (or Enter) the
// typed number; dismissing it gives nothing.

#include <optional>

#include <QDialog>

class QLineEdit;

namespace boxvane::screens {

class QuantityDialog : public QDialog {
  Q_OBJECT

 public:
  // `quantity` fills the field when it is at least 1.
  QuantityDialog(const QString& cargoName, int quantity, QWidget* parent = nullptr);

  // Set when the dialog closed through one of its two buttons; clamped to
  // 0..9999999.
  const std::optional<int>& value() const { return value_; }

  // "quantityField", "quantityNone", "quantityOk".
  QLineEdit* field() const { return field_; }

 private:
  void closeWith(int value);

  QLineEdit* field_;
  std::optional<int> value_;
};

}  // namespace boxvane::screens
