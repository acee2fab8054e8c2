/*
 * Joins a title, a subtitle and a switch into one clickable row. A click on the switch, or on the
 * rest of the row through mouseReleaseEvent(), ends in the switch's clicked signal, which the row
 * passes on as toggled. The switch alone holds the state.
 */
#include "screens/settings/switch_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/settings/toggle_switch.h"
#include "screens/widgets/meaning.h"

namespace boxvane::screens {

SwitchRow::SwitchRow(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName("switchTitle");
  texts->addWidget(titleLabel);
  auto* subtitleLabel = new QLabel(subtitle, this);
  subtitleLabel->setObjectName("switchSubtitle");
  subtitleLabel->setWordWrap(true);
  QFont small = subtitleLabel->font();
  small.setPixelSize(12);
  subtitleLabel->setFont(small);
  setTextMeaning(subtitleLabel, Meaning::muted);
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);
  switch_ = new ToggleSwitch(this);
  switch_->setObjectName("switch");
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  // clicked comes from the user or from click(), not from setChecked(), so setting the value in
  // code is not reported as a choice.
  connect(switch_, &ToggleSwitch::clicked, this, &SwitchRow::toggled);
}

void SwitchRow::setValue(bool on) {
  const QSignalBlocker quiet(switch_);
  switch_->setChecked(on);
}

bool SwitchRow::value() const { return switch_->isChecked(); }

void SwitchRow::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the row cancels the click, as on a normal button.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    switch_->click();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace boxvane::screens
