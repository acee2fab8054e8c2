/*
 * Runs a modal dialog and turns its result code into a NameClash, or into nothing. Each choice
 * button closes the dialog with the code from clashAnswer, and the reverse step after execModal
 * gives the choice back. The cancel button rejects the dialog, which yields 0 and so no answer.
 */
#include "screens/cargo/name_clash_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/widgets/buttons.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/wrapped_text.h"

namespace boxvane::screens {
namespace {

constexpr int kTextWidth = 400;

QString namesText(const std::vector<std::string>& names) {
  QStringList all;
  for (const std::string& name : names) all << QString::fromStdString(name);
  return quotedNames(all);
}

}  // namespace

std::optional<cargo::NameClash> askNameClash(QWidget* parent,
                                             const std::vector<std::string>& names) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("nameClashDialog"));
  dialog.setWindowTitle(QStringLiteral("名称已存在"));
  // The layouts and widgets made with new end up owned by dialog and are destroyed with it on
  // return.
  auto* column = new QVBoxLayout(&dialog);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(16);
  auto* heading = new QLabel(QStringLiteral("名称已存在"), &dialog);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);
  // The names go in last, so a name containing "%1" isn't taken for a marker by a later arg.
  QLabel* body = wrappedText(QStringLiteral("货物库中已有 %1 种同名货物：%2。要怎样处理这些货物？")
                                  .arg(names.size())
                                  .arg(namesText(names)),
                              kTextWidth, &dialog);
  body->setObjectName(QStringLiteral("clashText"));
  column->addWidget(body);

  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = textButton(QStringLiteral("取消"), &dialog);
  cancel->setObjectName(QStringLiteral("clashCancel"));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  struct Choice {
    cargo::NameClash clash;
    const char* name;
    QString label;
    bool filled;
  };
  const Choice choices[] = {
      {cargo::NameClash::skip, "clashSkip", QStringLiteral("跳过"), false},
      {cargo::NameClash::keepBoth, "clashKeepBoth", QStringLiteral("都保留"), false},
      {cargo::NameClash::replace, "clashReplace", QStringLiteral("替换"), true},
  };
  for (const Choice& c : choices) {
    QPushButton* button =
        c.filled ? filledButton(c.label, &dialog) : outlinedButton(c.label, &dialog);
    button->setObjectName(QString::fromLatin1(c.name));
    // The lambda copies code, which ends with this pass of the loop; dialog outlives the loop and
    // can be held by reference.
    const int code = clashAnswer(c.clash);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, code] { dialog.done(code); });
    buttons->addWidget(button);
  }
  column->addLayout(buttons);

  const int result = execModal(dialog);
  // Codes 1 to 3 stand for the three enum values: skip has ordinal 2, is sent as 3 and becomes 2
  // again below. A further NameClash value needs a higher limit here.
  if (result <= 0 || result > 3) return std::nullopt;
  return static_cast<cargo::NameClash>(result - 1);
}

}  // namespace boxvane::screens
