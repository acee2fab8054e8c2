#pragma once
// The scrolling form of the cargo editor. It edits a private draft; the
// dialog reads the draft when the user saves.

#include <QWidget>

#include "screens/cargo/cargo_draft.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace boxvane::screens {

class ColourSwatches;
class RuleEditor;

class CargoEditorForm : public QWidget {
  Q_OBJECT

 public:
  explicit CargoEditorForm(const cargo::CargoDraft& draft, QWidget* parent = nullptr);

  const cargo::CargoDraft& draft() const { return draft_; }
  bool rulesExpanded() const { return rulesExpanded_; }

  // Fields: "cargoName", "cargoRemark", "cargoLength", "cargoWidth",
  // "cargoHeight", "cargoGross", "cargoNet", "cargoPrice", "cargoMargin";
  // "stackClassTitle", "stackClassSlider", "rulesToggle", "rulesPart".
  QLineEdit* field(const char* objectName) const;

 private:
  QLineEdit* addTextField(QBoxLayout* into, const QString& label, const QString& hint,
                          const char* objectName, std::string cargo::CargoDraft::*text,
                          bool number);
  void addSizeRow(QBoxLayout* into);
  void addWeightRow(QBoxLayout* into);
  void addStackClass(QBoxLayout* into);
  void addColours(QBoxLayout* into);
  void addRules(QBoxLayout* into);
  void setRulesExpanded(bool expanded);

  cargo::CargoDraft draft_;
  bool rulesExpanded_ = false;
  QLabel* stackTitle_ = nullptr;
  QPushButton* rulesToggle_ = nullptr;
  QWidget* rulesPart_ = nullptr;
};

}  // namespace boxvane::screens
