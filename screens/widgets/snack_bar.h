#pragma once
// Floating messages at the bottom of a window, 4 seconds each. Messages shown
// while one is on screen wait their turn; refusals use showReplacing() so that
// repeating a refused action never builds a queue.

#include <deque>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "screens/widgets/one_shot_timer.h"

class QFrame;
class QWidget;

namespace boxvane::screens {

inline constexpr int kSnackBarMs = 4000;

struct SnackMessage {
  QString text;
  QString detail;  // a smaller second text, at most two lines, cut with an ellipsis
  QString actionLabel;
  std::function<void()> action;
};

// Marks a control that snack bars must never cover (a dialog's buttons, the
// compute button): a bar that would lie over it floats just above it.
void keepClearOfSnackBars(QWidget* widget);

class SnackBarHost : public QObject {
  Q_OBJECT

 public:
  // The host of the window that `anyWidget` belongs to, created on first use.
  static SnackBarHost* of(QWidget* anyWidget);

  void show(SnackMessage message);
  // Removes the message on show (if any) and shows this one at once.
  void showReplacing(SnackMessage message);
  void dismiss();

  // The bar on show, or null. Its children: "snackBarText", "snackBarDetail",
  // "snackBarAction".
  QFrame* current() const { return bar_; }
  QString currentText() const;
  int queued() const { return static_cast<int>(queue_.size()); }

  // Keeps bars clear of a bottom navigation bar.
  void setBottomInset(int pixels);
  void setTimerFactory(const TimerFactory& factory);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit SnackBarHost(QWidget* window);
  void showNext();
  void place();

  QWidget* window_;
  std::unique_ptr<OneShotTimer> timer_;
  std::deque<SnackMessage> queue_;
  QFrame* bar_ = nullptr;
  int bottomInset_ = 0;
};

}  // namespace boxvane::screens
