/*
 * Asks whether records that came with a job should be added to the library, and turns the dialog's
 * result into a yes, a no or no answer. bodyText() builds the message from the match, leaving out
 * paragraphs that do not apply, and askAddJobRecords() shows it and waits. Nothing is added here;
 * acting on the answer is up to the caller.
 */
#include "screens/setup/job_add_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/wrapped_text.h"

namespace boxvane::screens {
namespace {

constexpr int kTextWidth = 440;

// Works for cargo and container records alike, as it needs just a name() that gives a std::string.
template <typename Record>
QString namesText(const std::vector<Record>& records) {
  QStringList names;
  for (const Record& record : records) names << QString::fromStdString(record.name());
  return quotedNames(names);
}

// Copies both lists, `a` first, without dropping duplicates; the counts in the message rest on
// that.
template <typename Record>
std::vector<Record> joined(const std::vector<Record>& a, const std::vector<Record>& b) {
  std::vector<Record> all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

QString bodyText(const store::JobMatch& match) {
  QStringList lines;
  // New and changed records are counted together here, and the changed ones again further down.
  // Two new cargo types and one changed give 3 in this paragraph and 1 in the later one.
  const auto cargo = joined(match.newCargo, match.changedCargo);
  if (!cargo.empty()) {
    lines << QStringLiteral("任务中有 %1 种货物不在货物库中：%2。")
                 .arg(cargo.size())
                 .arg(namesText(cargo));
  }
  const auto containers = joined(match.newContainers, match.changedContainers);
  if (!containers.empty()) {
    lines << QStringLiteral("有 %1 种候选柜型不在柜型库中：%2。")
                 .arg(containers.size())
                 .arg(namesText(containers));
  }
  if (!match.changedCargo.empty() || !match.changedContainers.empty()) {
    // Cargo and containers share one count: one changed of each gives 2.
    const std::size_t n = match.changedCargo.size() + match.changedContainers.size();
    lines << QStringLiteral("其中 %1 种在库中有同一 ID、内容不同的记录：添加时作为副本加入，"
                            "库中原有的保持不变；不添加则按库中的版本计算。")
                 .arg(n);
  }
  // Added whatever the match holds, so even an empty match would give this question alone.
  lines << QStringLiteral("要把它们添加到库中吗？不添加时，不在库中的货物行和候选柜型会被去掉。");
  return lines.join(QStringLiteral("\n\n"));
}

}  // namespace

// Returns true for adding, false for going on without adding, and none when the user cancels. A
// caller must tell false from none: testing the optional alone would take a decline for a yes.
std::optional<bool> askAddJobRecords(QWidget* parent, const store::JobMatch& match) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("jobAddDialog"));
  dialog.setWindowTitle(QStringLiteral("添加到库中"));
  auto* column = new QVBoxLayout(&dialog);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(16);
  auto* heading = new QLabel(QStringLiteral("任务中有库里没有的记录"), &dialog);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);
  QLabel* body = wrappedText(bodyText(match), kTextWidth, &dialog);
  body->setObjectName(QStringLiteral("jobAddText"));
  column->addWidget(body);

  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = textButton(QStringLiteral("取消"), &dialog);
  cancel->setObjectName(QStringLiteral("jobAddCancel"));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  QPushButton* decline = outlinedButton(QStringLiteral("不添加"), &dialog);
  decline->setObjectName(QStringLiteral("jobAddDecline"));
  // The two answer codes must differ from each other and from QDialog::Rejected, the result of the
  // cancel button and of Escape; otherwise a cancel would be read as an answer.
  QObject::connect(decline, &QPushButton::clicked, &dialog,
                   [&dialog] { dialog.done(kJobDeclineAnswer); });
  buttons->addWidget(decline);
  QPushButton* add = filledButton(QStringLiteral("添加"), &dialog);
  add->setObjectName(QStringLiteral("jobAddAccept"));
  // Enter then stands for adding.
  add->setDefault(true);
  QObject::connect(add, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kJobAddAnswer); });
  buttons->addWidget(add);
  column->addLayout(buttons);

  const int result = execModal(dialog);
  if (result == kJobAddAnswer) return true;
  if (result == kJobDeclineAnswer) return false;
  // Any other result, closing the window included, counts as a cancel.
  return std::nullopt;
}

}  // namespace boxvane::screens
