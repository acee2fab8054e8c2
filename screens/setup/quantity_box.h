#pragma once
// The tappable quantity of a cargo line: the number (or "自动") over a tiny
// caption, in a 52-px outlined box.

#include <QAbstractButton>

namespace boxvane::screens {

class QuantityBox : public QAbstractButton {
  Q_OBJECT

 public:
  explicit QuantityBox(QWidget* parent = nullptr);

  void setTexts(const QString& main, const QString& caption, bool emphasised);
  const QString& mainText() const { return main_; }
  const QString& caption() const { return caption_; }
  bool emphasised() const { return emphasised_; }

  QSize sizeHint() const override { return {52, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString main_;
  QString caption_;
  bool emphasised_ = false;
};

}  // namespace boxvane::screens
