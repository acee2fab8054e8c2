#pragma once
// A row of joined segments of which exactly one is selected. Segment buttons
// are named "<objectName>_<index>" once the row has an objectName.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace boxvane::screens {

class SegmentedButtons : public QWidget {
  Q_OBJECT

 public:
  explicit SegmentedButtons(const QStringList& labels, QWidget* parent = nullptr);

  int selected() const;
  // Changes the selection without emitting `chosen`.
  void setSelected(int index);
  QPushButton* segment(int index) const;
  int count() const;

 signals:
  // The user picked another segment.
  void chosen(int index);

 private:
  QButtonGroup* group_;
};

}  // namespace boxvane::screens
