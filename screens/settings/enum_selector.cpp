/*
 * Stacks a caption, a drop-down and a description, and reports the user's picks by index. A pick
 * alone does not change the description: the owner has to answer chosen() with setCurrent(), which
 * updates both parts. This lets the owner keep the value, with the selector only showing it.
 */
#include "screens/settings/enum_selector.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/widgets/meaning.h"

namespace boxvane::screens {

EnumSelector::EnumSelector(const QString& label, QStringList labels, QStringList descriptions,
                           QWidget* parent)
    : QWidget(parent), descriptions_(std::move(descriptions)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label, this);
  caption->setObjectName("selectorLabel");
  column->addWidget(caption);
  field_ = new QComboBox(this);
  field_->setObjectName("selectorField");
  field_->addItems(labels);
  column->addWidget(field_);
  description_ = new QLabel(this);
  description_->setObjectName("selectorDescription");
  description_->setWordWrap(true);
  // The change is made on a copy of the label's font, so only the size differs from the inherited
  // one.
  QFont small = description_->font();
  small.setPixelSize(12);
  description_->setFont(small);
  setTextMeaning(description_, Meaning::muted);
  column->addWidget(description_);
  // activated() comes from user picks only, not from setCurrentIndex(), and also when the entry
  // already shown is picked again.
  connect(field_, &QComboBox::activated, this, &EnumSelector::chosen);
}

void EnumSelector::setCurrent(int index) {
  // Keeps other listeners on field() from hearing a change that the program made.
  const QSignalBlocker quiet(field_);
  field_->setCurrentIndex(index);
  // An index outside the list empties the description: with three entries, both -1 and 3 do so.
  description_->setText(index >= 0 && index < descriptions_.size() ? descriptions_[index]
                                                                   : QString());
}

int EnumSelector::current() const { return field_->currentIndex(); }

QString EnumSelector::description() const { return description_->text(); }

}  // namespace boxvane::screens
