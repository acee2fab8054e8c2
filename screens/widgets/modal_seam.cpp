/*
 * Runs modal dialogs, or answers them from a queue without opening them. The queue hangs on the
 * top-level window: presetNextModal() appends to it and execModal() takes from the front, so
 * answers are used in the order they were given. confirmAction() builds its dialog and goes the
 * same way.
 */
#include "screens/widgets/modal_seam.h"

#include <deque>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/widgets/buttons.h"

namespace boxvane::screens {
namespace {

// Lives as a child of the window, so presets die with it.
class ModalPresets : public QObject {
 public:
  explicit ModalPresets(QObject* window) : QObject(window) {
    setObjectName(QStringLiteral("modalPresets"));
  }
  std::deque<ModalAnswer> answers;
};

ModalPresets* presetsOf(QWidget* anyInWindow, bool create) {
  if (!anyInWindow) return nullptr;
  QWidget* window = anyInWindow->window();
  for (QObject* child : window->children()) {
    // The name alone decides, and the cast is unchecked, so no other child of the window may be
    // called modalPresets.
    if (child->objectName() == QLatin1String("modalPresets")) {
      return static_cast<ModalPresets*>(child);
    }
  }
  return create ? new ModalPresets(window) : nullptr;
}

}  // namespace

// anyInWindow must not be null, since there would be no window to hold the queue.
void presetNextModal(QWidget* anyInWindow, ModalAnswer answer) {
  presetsOf(anyInWindow, true)->answers.push_back(std::move(answer));
}

void presetNextConfirmation(QWidget* anyInWindow, bool accept) {
  presetNextModal(anyInWindow, [accept](QDialog&) {
    return accept ? QDialog::Accepted : QDialog::Rejected;
  });
}

// Looks without creating a queue. A count above 0 after a test means that an expected dialog did
// not open.
int pendingModalPresets(QWidget* anyInWindow) {
  ModalPresets* presets = presetsOf(anyInWindow, false);
  return presets ? static_cast<int>(presets->answers.size()) : 0;
}

int execModal(QDialog& dialog) {
  // Looked up through the parent, because a dialog is a window itself and its own window() would
  // not lead to the queue. A dialog without a parent therefore really opens.
  ModalPresets* presets = presetsOf(dialog.parentWidget(), false);
  if (presets && !presets->answers.empty()) {
    ModalAnswer answer = std::move(presets->answers.front());
    // Removed before it is called, so an answer that opens another modal meets the next preset and
    // not itself.
    presets->answers.pop_front();
    const int result = answer(dialog);
    // exec() would have stored this, so result() agrees with the returned value in both cases.
    dialog.setResult(result);
    return result;
  }
  return dialog.exec();
}

bool confirmAction(QWidget* parent, const QString& title, const QString& text,
                   const QString& actionLabel, bool destructive) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("confirmDialog"));
  dialog.setWindowTitle(title);
  dialog.setMinimumWidth(360);
  auto* column = new QVBoxLayout(&dialog);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(16);
  auto* heading = new QLabel(title, &dialog);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);
  auto* body = new QLabel(text, &dialog);
  body->setWordWrap(true);
  column->addWidget(body);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* cancel = textButton(QStringLiteral("取消"), &dialog);
  cancel->setObjectName(QStringLiteral("confirmCancel"));
  QPushButton* accept = destructive ? dangerButton(actionLabel, &dialog)
                                    : filledButton(actionLabel, &dialog);
  accept->setObjectName(QStringLiteral("confirmAccept"));
  // Enter triggers this button, for destructive actions too.
  accept->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
  row->addWidget(cancel);
  row->addWidget(accept);
  column->addLayout(row);
  // Escape and closing the dialog reject it, so they count as a no, like the cancel button.
  return execModal(dialog) == QDialog::Accepted;
}

}  // namespace boxvane::screens
