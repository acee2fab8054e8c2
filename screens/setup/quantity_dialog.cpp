/*
 * Asks for a quantity and keeps the answer for the caller to read after the dialog closes. Both
 * buttons and Enter end in closeWith(), which stores the value and accepts; any other way out
 * leaves value() empty. A caller can therefore tell a chosen 0 from a dismissed dialog.
 */
#include "screens/setup/quantity_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "screens/setup/setup_texts.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {

QuantityDialog::QuantityDialog(const QString& cargoName, int quantity, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("quantityDialog"));
  const QString title = cargoName + QStringLiteral(" · 数量");
  setWindowTitle(title);
  setMinimumWidth(340);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* heading = new QLabel(title, this);
  QFont bold = heading->font();
  bold.setPixelSize(18);
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);

  auto* caption = new QLabel(QStringLiteral("待装数量（件）"), this);
  QFont small = caption->font();
  small.setPixelSize(12);
  caption->setFont(small);
  setTextMeaning(caption, Meaning::muted);
  column->addWidget(caption);
  // A quantity below 1 leaves the field empty, so the placeholder explaining 0 and blank is
  // visible instead of a bare 0.
  field_ = new QLineEdit(quantity >= 1 ? QString::number(quantity) : QString(), this);
  field_->setObjectName(QStringLiteral("quantityField"));
  field_->setPlaceholderText(QStringLiteral("输入 0 或留空表示不装"));
  // Digits only, as the numeric keyboard offers: no sign, no point.
  field_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field_));
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  caption->setBuddy(field_);
  column->addWidget(field_);
  field_->setFocus();

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  QPushButton* none = textButton(QStringLiteral("不装"), this);
  none->setObjectName(QStringLiteral("quantityNone"));
  // Buttons in a QDialog are auto-default, so Enter in the field could also press this one and
  // answer 0. Switching that off on both buttons leaves Enter to returnPressed alone.
  none->setAutoDefault(false);
  connect(none, &QPushButton::clicked, this, [this] { closeWith(0); });
  QPushButton* ok = filledButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("quantityOk"));
  ok->setAutoDefault(false);
  // Shared by the button and Enter, so both read the text alike: blank gives 0, and 99999999 is
  // held to 9999999.
  const auto confirm = [this] { closeWith(setup::typedQuantity(field_->text().toStdString())); };
  connect(ok, &QPushButton::clicked, this, confirm);
  // Qt emits this only when the validator accepts the text. The pattern also matches an empty
  // string, so Enter works on a blank field.
  connect(field_, &QLineEdit::returnPressed, this, confirm);
  actions->addWidget(none);
  actions->addWidget(ok);
  column->addLayout(actions);
}

// The value is set before accept(), because accepting ends exec() and notifies listeners, who may
// read value() at once.
void QuantityDialog::closeWith(int value) {
  value_ = value;
  accept();
}

}  // namespace boxvane::screens
