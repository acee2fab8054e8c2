#pragma once
// Creates or changes one container type. Works on a private copy of the
// texts in centimetres and kilograms and hands back the finished record;
// only the caller's store operation changes the library.

#include <optional>

#include <QDialog>

#include "model/container_spec.h"
#include "screens/containers/container_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace boxvane::screens {

class ContainerEditorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ContainerEditorDialog(std::optional<ContainerSpec> editing, QWidget* parent = nullptr);

  // The record the save button built; nothing when the dialog was cancelled
  // or closed.
  const std::optional<ContainerSpec>& saved() const { return saved_; }
  const ContainerForm& form() const { return form_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildForm();
  QWidget* buildFooter();
  QLineEdit* textField(const char* objectName, const QString& label, std::string& text,
                       QWidget* parent, QVBoxLayout* column, bool number);
  void save();
  void refreshVolume();
  void fitToWindow();

  std::optional<ContainerSpec> editing_;
  ContainerForm form_;
  std::optional<ContainerSpec> saved_;
  QLabel* volumeLine_ = nullptr;
};

}  // namespace boxvane::screens
