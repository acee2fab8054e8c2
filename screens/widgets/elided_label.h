#pragma once
// A label that cuts its text with an ellipsis after a number of lines
// (one: a single line cut at the right).

#include <optional>

#include <QWidget>

#include "screens/widgets/meaning.h"

namespace boxvane::screens {

class ElidedLabel : public QWidget {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text = {}, int maxLines = 1, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  // The text as drawn at the current width (tests read what is shown).
  QString shownText() const;
  // Drawn in the theme's colour for the meaning instead of the text colour.
  void setMeaning(Meaning meaning);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList linesFor(int width) const;

  QString text_;
  int maxLines_;
  std::optional<Meaning> meaning_;
};

}  // namespace boxvane::screens
