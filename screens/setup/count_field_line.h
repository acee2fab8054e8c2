#pragma once
// A small line of a cargo line: a caption, a whole-number field and a hint
// ("体积比 [ 3 ] 按此比例分摊柜内容积"). What is typed is read with the shared
// number field rules: a refused entry (letters, a fraction, a negative
// number) turns the field and the hint into the refusal, which names the
// field, and goes nowhere; leaving the field with it puts the last accepted
// value back and says so at the bottom of the window.

#include <functional>
#include <optional>
#include <string_view>

#include <QWidget>

#include "model/number_field.h"

class QLabel;
class QLineEdit;

namespace boxvane::screens {

class CountFieldLine : public QWidget {
  Q_OBJECT

 public:
  using Reader = std::function<IntegerReading(std::string_view)>;

  CountFieldLine(const QString& caption, const QString& hint, Reader read,
                 QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  // Shows `value` and drops any refusal on show.
  void setValue(long long value);
  bool refused() const { return refused_; }
  // The hint, or the refusal while one is on show.
  QString note() const;

 signals:
  // An accepted entry as it is typed; none for an empty field.
  void typed(std::optional<long long> value);
  // Leaving the field (or Enter) with a refused or empty entry: the owner
  // puts its value back with setValue. `refusal` is empty for an empty field.
  void left(const QString& refusal);

 private:
  void read(const QString& text);
  void showRefusal(const QString& message);

  Reader read_;
  QString hint_;
  QLineEdit* field_;
  QLabel* note_;
  bool refused_ = false;
};

}  // namespace boxvane::screens
