/*
 * Posts an export job to the io executor, then queues its outcome back to the UI thread, where a
 * snack bar reports it. The requesting widget is tracked by a guarded pointer, as it may be
 * deleted while the job runs.
 */
#include "screens/shell/export_runner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {
namespace {

void showOutcome(QWidget* requester, const exports::ExportOutcome& outcome,
                 const FileOpener& open) {
  SnackMessage message;
  message.text = outcome.message.empty() ? QString::fromUtf8(exports::kFailedWithoutReason.data(),
                                                             exports::kFailedWithoutReason.size())
                                         : QString::fromStdString(outcome.message);
  if (outcome.ok) message.detail = QString::fromStdString(outcome.path);
  if (outcome.ok && outcome.offersOpen) {
    message.actionLabel = QStringLiteral("打开");
    // The path is copied into the action, because the outcome is gone by the time the user presses
    // the button.
    message.action = [open, path = outcome.path] { open(path); };
  }
  SnackBarHost::of(requester)->show(std::move(message));
}

}  // namespace

void runExport(QWidget* requester, store::Executor& io, ExportJob job, FileOpener open) {
  QPointer<QWidget> guard(requester);
  // mutable lets the opener be moved on to the queued call instead of copied.
  io.post([guard, job = std::move(job), open = std::move(open)]() mutable {
    exports::ExportOutcome outcome = job();
    // Back on the UI thread: QCoreApplication lives for the whole run.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, outcome = std::move(outcome), open = std::move(open)] {
          // The guard is tested and used on the UI thread, where widgets are deleted, so it cannot
          // turn null in between. A hidden requester gets no message either.
          if (!guard || !guard->isVisible()) return;
          showOutcome(guard, outcome, open);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace boxvane::screens
