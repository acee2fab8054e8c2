#pragma once
// A dense checkbox row of the pickers: a check box, a title and a muted
// subtitle. Tapping anywhere on the row toggles it.

#include <functional>

#include <QWidget>

class QCheckBox;
class QLabel;

namespace boxvane::screens {

class CheckRow : public QWidget {
  Q_OBJECT

 public:
  using OnToggled = std::function<void(bool checked)>;

  CheckRow(const QString& title, const QString& subtitle, bool checked, OnToggled onToggled,
           QWidget* parent = nullptr);

  bool isChecked() const;
  // Shows the state without calling back.
  void setChecked(bool checked);
  void setTexts(const QString& title, const QString& subtitle);
  QString title() const;
  QString subtitle() const;
  // Acts as a tap on the row.
  void toggle();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QCheckBox* box_;
  QLabel* title_;
  QLabel* subtitle_;
  OnToggled onToggled_;
};

}  // namespace boxvane::screens
