#pragma once
// Back and forward between the containers of the shown plan, with the text
// "第 i / n 柜 · name" between them.

#include <QWidget>

class QLabel;
class QToolButton;

namespace boxvane::screens {

class ContainerPager : public QWidget {
  Q_OBJECT

 public:
  explicit ContainerPager(QWidget* parent = nullptr);

  // `comparison`: the containers are alternatives of one type each.
  void showPosition(int index, int count, const QString& containerName, bool comparison = false);

  QToolButton* backButton() const { return back_; }
  QToolButton* forwardButton() const { return forward_; }
  QString text() const;

 signals:
  void back();
  void forward();

 private:
  QToolButton* back_;
  QToolButton* forward_;
  QLabel* text_;
};

}  // namespace boxvane::screens
