/*
 * Reads a number field on every edit and tells the owner of accepted values only. An edit runs
 * through read_, which yields a value, nothing for an empty field, or a refusal that showRefusal()
 * displays. The owner answers left() with setValue(), which also ends the refusal.
 */
#include "screens/setup/count_field_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "screens/widgets/meaning.h"

namespace boxvane::screens {

CountFieldLine::CountFieldLine(const QString& caption, const QString& hint, Reader read,
                               QWidget* parent)
    : QWidget(parent), read_(std::move(read)), hint_(hint) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 0, 0);
  row->setSpacing(8);
  auto* label = new QLabel(caption, this);
  setTextMeaning(label, Meaning::muted);
  field_ = new QLineEdit(this);
  field_->setFixedSize(64, 30);
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  note_ = new QLabel(hint, this);
  note_->setObjectName(QStringLiteral("fieldNote"));
  QFont small = note_->font();
  small.setPixelSize(11);
  note_->setFont(small);
  setTextMeaning(note_, Meaning::muted);
  row->addWidget(label);
  row->addWidget(field_);
  row->addWidget(note_, 1);

  // textEdited fires for the user's edits and not for setText(), so setValue() does not come back
  // as typed().
  connect(field_, &QLineEdit::textEdited, this, &CountFieldLine::read);
  connect(field_, &QLineEdit::editingFinished, this, [this] {
    // Leaving with an accepted "12" emits nothing, with a refused "abc" emits left() with the
    // refusal on show, and with blanks that were not refused emits left() with an empty string.
    const bool empty = field_->text().trimmed().isEmpty();
    if (!refused_ && !empty) return;
    emit left(refused_ ? note_->text() : QString());
  });
}

void CountFieldLine::setValue(long long value) {
  field_->setText(QString::number(value));
  showRefusal({});
}

QString CountFieldLine::note() const { return note_->text(); }

void CountFieldLine::read(const QString& text) {
  const IntegerReading reading = read_(text.toStdString());
  if (const auto* refusal = std::get_if<FieldRefusal>(&reading)) {
    showRefusal(QString::fromStdString(refusal->message));
    return;
  }
  showRefusal({});
  emit typed(std::get<std::optional<long long>>(reading));
}

void CountFieldLine::showRefusal(const QString& message) {
  const bool refused = !message.isEmpty();
  // Nothing to do if the state and the message are unchanged; a second refusal with other words
  // still gets through.
  if (refused == refused_ && (!refused || note_->text() == message)) return;
  refused_ = refused;
  note_->setText(refused ? message : hint_);
  setTextMeaning(note_, refused ? Meaning::error : Meaning::muted);
  field_->setProperty("refused", refused);
  // A style sheet rule on a property is not evaluated again when the property changes, so the
  // field is polished anew.
  field_->style()->unpolish(field_);
  field_->style()->polish(field_);
}

}  // namespace boxvane::screens
