/*
 * Shows queued messages one at a time in a frame laid over the window's bottom edge. A message
 * enters the queue, showNext() builds a bar for it and starts the timer, and dismiss(), called by
 * the timer, the action button or a caller, removes the bar and calls showNext() again. A null
 * bar_ means that nothing is on show. place() computes the position afresh when a bar is built,
 * the inset is set or the window is resized.
 */
#include "screens/widgets/snack_bar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace boxvane::screens {
namespace {

constexpr int kMaxWidth = 560;
constexpr int kMargin = 16;
constexpr int kDetailWidth = 420;
constexpr const char* kKeepClear = "snackBarKeepClear";

// At most `maxLines` lines of `width`, the last one cut with an ellipsis.
QString elideLines(const QString& text, const QFont& font, int width, int maxLines) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // The last permitted line takes all the remaining text, so elidedText() adds the ellipsis only
    // if that rest is wider than `width`. With maxLines 2 this is the second line.
    if (lines.size() == maxLines - 1) {
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void keepClearOfSnackBars(QWidget* widget) { widget->setProperty(kKeepClear, true); }

SnackBarHost::SnackBarHost(QWidget* window)
    : QObject(window), window_(window), timer_(std::make_unique<QtOneShotTimer>()) {
  setObjectName(QStringLiteral("snackBarHost"));
  window_->installEventFilter(this);
}

SnackBarHost* SnackBarHost::of(QWidget* anyWidget) {
  // A dialog is its own window and so gets its own host, which is its child and is deleted with
  // it.
  QWidget* window = anyWidget->window();
  auto* host = window->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly);
  return host ? host : new SnackBarHost(window);
}

void SnackBarHost::setTimerFactory(const TimerFactory& factory) {
  timer_ = factory();
  // The old timer took its pending run with it, so a bar on show gets a full new interval.
  if (bar_) timer_->start(kSnackBarMs, [this] { dismiss(); });
}

void SnackBarHost::setBottomInset(int pixels) {
  bottomInset_ = pixels;
  place();
}

void SnackBarHost::show(SnackMessage message) {
  queue_.push_back(std::move(message));
  if (!bar_) showNext();
}

void SnackBarHost::showReplacing(SnackMessage message) {
  // At the front of the queue this message is the one dismiss() brings up next, even with no bar
  // on show; those already waiting stay behind it.
  queue_.push_front(std::move(message));
  dismiss();
}

void SnackBarHost::dismiss() {
  timer_->cancel();
  if (bar_) {
    bar_->hide();
    // Deleted later because a click on the bar's own action button can lead here, and the button
    // must outlive its signal.
    bar_->deleteLater();
    bar_ = nullptr;
  }
  showNext();
}

QString SnackBarHost::currentText() const {
  if (!bar_) return {};
  auto* label = bar_->findChild<QLabel*>(QStringLiteral("snackBarText"));
  return label ? label->text() : QString();
}

void SnackBarHost::showNext() {
  if (bar_ || queue_.empty()) return;
  SnackMessage message = std::move(queue_.front());
  queue_.pop_front();

  bar_ = new QFrame(window_);
  bar_->setObjectName(QStringLiteral("snackBar"));
  bar_->setProperty("snackBar", true);
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(16, 10, 8, 10);
  row->setSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* text = new QLabel(message.text, bar_);
  text->setObjectName(QStringLiteral("snackBarText"));
  text->setWordWrap(true);
  texts->addWidget(text);
  if (!message.detail.isEmpty()) {
    auto* detail = new QLabel(bar_);
    detail->setObjectName(QStringLiteral("snackBarDetail"));
    QFont small = detail->font();
    small.setPixelSize(12);
    detail->setFont(small);
    detail->setToolTip(message.detail);
    detail->setText(elideLines(message.detail, small, kDetailWidth, 2));
    texts->addWidget(detail);
  }
  row->addLayout(texts, 1);
  if (!message.actionLabel.isEmpty()) {
    auto* action = new QPushButton(message.actionLabel, bar_);
    action->setObjectName(QStringLiteral("snackBarAction"));
    action->setCursor(Qt::PointingHandCursor);
    connect(action, &QPushButton::clicked, this, [this, run = message.action] {
      // bar_ is still set here, so a message that run() passes to show() waits in the queue until
      // the dismiss() below.
      if (run) run();
      dismiss();
    });
    row->addWidget(action, 0, Qt::AlignVCenter);
  }
  place();
  bar_->show();
  bar_->raise();
  timer_->start(kSnackBarMs, [this] { dismiss(); });
}

void SnackBarHost::place() {
  if (!bar_) return;
  // A window 800 wide gives a bar of 560 at x = 120; one 300 wide gives 268, and below 232 the
  // floor of 200 applies.
  const int width = std::min(kMaxWidth, window_->width() - 2 * kMargin);
  bar_->setFixedWidth(std::max(width, 200));
  bar_->adjustSize();
  const int x = (window_->width() - bar_->width()) / 2;
  const int y = window_->height() - bottomInset_ - kMargin - bar_->height();
  QRect placed(x, y, bar_->width(), bar_->height());
  // Above every marked control the bar would cover; one moved above may
  // then meet another, so look again until none is in the way.
  const QList<QWidget*> all = window_->findChildren<QWidget*>();
  for (int round = 0; round < 8; ++round) {
    bool moved = false;
    for (const QWidget* w : all) {
      if (!w->property(kKeepClear).toBool() || !w->isVisible()) continue;
      const QRect r(w->mapTo(window_, QPoint(0, 0)), w->size());
      if (!r.intersects(placed)) continue;
      // A control whose top is at 500 puts the bar's bottom at 492.
      placed.moveBottom(r.top() - kMargin / 2);
      moved = true;
    }
    if (!moved) break;
  }
  // With no room above, the bottom is the lesser evil.
  if (placed.top() < 0) placed.moveTop(y);
  bar_->move(placed.topLeft());
  bar_->raise();
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event) {
  // The resize is only observed here; the window still handles it itself.
  if (watched == window_ && event->type() == QEvent::Resize) place();
  return QObject::eventFilter(watched, event);
}

}  // namespace boxvane::screens
