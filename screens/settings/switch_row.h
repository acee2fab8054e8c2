#pragma once
// A full-width row with a title, a small muted subtitle and a switch at the
// right; tapping anywhere on it toggles the switch.

#include <QString>
#include <QWidget>

namespace boxvane::screens {

class ToggleSwitch;

class SwitchRow : public QWidget {
  Q_OBJECT

 public:
  SwitchRow(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  // Shows the value without emitting `toggled`.
  void setValue(bool on);
  bool value() const;
  ToggleSwitch* toggle() const { return switch_; }

 signals:
  // The user switched it.
  void toggled(bool on);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ToggleSwitch* switch_;
};

}  // namespace boxvane::screens
