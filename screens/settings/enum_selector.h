#pragma once
// An outlined drop-down over the members of an enumeration, with the
// current member's description under it in small muted text.

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace boxvane::screens {

class EnumSelector : public QWidget {
  Q_OBJECT

 public:
  // One label and one description per member, in member order.
  EnumSelector(const QString& label, QStringList labels, QStringList descriptions,
               QWidget* parent = nullptr);

  // Shows the member without emitting `chosen`.
  void setCurrent(int index);
  int current() const;
  QString description() const;
  QComboBox* field() const { return field_; }

 signals:
  // The user picked an entry (its index).
  void chosen(int index);

 private:
  QStringList descriptions_;
  QComboBox* field_;
  QLabel* description_;
};

// The selector for one of the job enumerations' tables: labels and
// descriptions straight from the model.
template <typename Table>
EnumSelector* enumSelector(const QString& label, const Table& table, QWidget* parent) {
  QStringList labels;
  QStringList descriptions;
  for (const auto& row : table) {
    labels << QString::fromUtf8(row.label.data(), static_cast<qsizetype>(row.label.size()));
    descriptions << QString::fromUtf8(row.description.data(),
                                      static_cast<qsizetype>(row.description.size()));
  }
  return new EnumSelector(label, labels, descriptions, parent);
}

}  // namespace boxvane::screens
