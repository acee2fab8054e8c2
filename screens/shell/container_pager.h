#pragma once
// Back and forward between the containers of the shown plan, with the text
// "第 i / n 柜 · name" between them, and the toggle of the fleet overview
// ("各柜一览"), which lists them all at once.

#include <QWidget>

class QLabel;
class QToolButton;

namespace boxvane::screens {

class ChoiceChip;

class ContainerPager : public QWidget {
  Q_OBJECT

 public:
  explicit ContainerPager(QWidget* parent = nullptr);

  // `comparison`: the containers are alternatives of one type each.
  void showPosition(int index, int count, const QString& containerName, bool comparison = false);

  QToolButton* backButton() const { return back_; }
  QToolButton* forwardButton() const { return forward_; }
  ChoiceChip* overviewButton() const { return overview_; }
  QString text() const;
  // Shows the toggle checked or not, without a signal.
  void setOverviewShown(bool shown);

 signals:
  void back();
  void forward();
  void overviewToggled(bool shown);

 private:
  QToolButton* back_;
  QToolButton* forward_;
  QLabel* text_;
  ChoiceChip* overview_;
};

}  // namespace boxvane::screens
