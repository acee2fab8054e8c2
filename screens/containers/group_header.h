#pragma once
// The heading of a group of cards: the title in the primary colour, its
// count, and an optional muted text at the far right.

#include <QString>
#include <QWidget>

class QLabel;

namespace boxvane::screens {

class GroupHeader : public QWidget {
  Q_OBJECT

 public:
  GroupHeader(const QString& title, int count, const QString& extra = {},
              QWidget* parent = nullptr);

  QString title() const;
  QString countText() const;
  QString extra() const;  // empty when there is none

 private:
  QLabel* title_;
  QLabel* count_;
  QLabel* extra_ = nullptr;
};

}  // namespace boxvane::screens
