/*
 * Builds a row of checkable buttons in one exclusive group, with each button's index as its group
 * id. Selection, lookup and the chosen signal all go through that id. A "segment" property tells
 * the style sheet which corners to round.
 */
#include "screens/widgets/segmented_buttons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace boxvane::screens {

SegmentedButtons::SegmentedButtons(const QStringList& labels, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < labels.size(); ++i) {
    auto* button = new QPushButton(labels[i], this);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    // Three labels give first, middle, last; two give first and last, with no middle.
    const char* position = labels.size() == 1        ? "only"
                           : i == 0                  ? "first"
                           : i == labels.size() - 1  ? "last"
                                                     : "middle";
    button->setProperty("segment", QString::fromLatin1(position));
    group_->addButton(button, i);
    row->addWidget(button);
  }
  if (!labels.isEmpty()) group_->button(0)->setChecked(true);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit chosen(id); });
  // Keeps the segments addressable by name for tests and accessibility.
  connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
    for (int i = 0; i < count(); ++i) {
      segment(i)->setObjectName(name + QLatin1Char('_') + QString::number(i));
    }
  });
}

// -1 when the row was built without labels.
int SegmentedButtons::selected() const { return group_->checkedId(); }

void SegmentedButtons::setSelected(int index) {
  // An index outside the row finds no button and leaves the selection alone. The group reports
  // idClicked for clicks, not for setChecked(), so chosen stays silent.
  if (QAbstractButton* button = group_->button(index)) button->setChecked(true);
}

QPushButton* SegmentedButtons::segment(int index) const {
  return static_cast<QPushButton*>(group_->button(index));
}

int SegmentedButtons::count() const { return static_cast<int>(group_->buttons().size()); }

}  // namespace boxvane::screens
