/*
 * Makes a whole row act as one check box. A click on the box and a release elsewhere on the row
 * both end in the box's clicked signal, which calls the owner back, while setChecked() changes the
 * tick silently.
 */
#include "screens/setup/check_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/widgets/meaning.h"

namespace boxvane::screens {

CheckRow::CheckRow(const QString& title, const QString& subtitle, bool checked,
                   OnToggled onToggled, QWidget* parent)
    : QWidget(parent), onToggled_(std::move(onToggled)) {
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 3, 4, 3);
  row->setSpacing(10);
  box_ = new QCheckBox(this);
  box_->setChecked(checked);
  // clicked comes from a user's click or click(), not from setChecked(), and arrives after the box
  // has flipped, so `on` is the new state.
  connect(box_, &QCheckBox::clicked, this, [this](bool on) {
    if (onToggled_) onToggled_(on);
  });
  row->addWidget(box_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  title_ = new QLabel(title, this);
  subtitle_ = new QLabel(subtitle, this);
  QFont small = subtitle_->font();
  small.setPixelSize(12);
  subtitle_->setFont(small);
  setTextMeaning(subtitle_, Meaning::muted);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
}

bool CheckRow::isChecked() const { return box_->isChecked(); }

void CheckRow::setChecked(bool checked) {
  // Keeps box_'s toggled signal quiet as well while the tick is set.
  const QSignalBlocker block(box_);
  box_->setChecked(checked);
}

void CheckRow::setTexts(const QString& title, const QString& subtitle) {
  title_->setText(title);
  subtitle_->setText(subtitle);
}

QString CheckRow::title() const { return title_->text(); }
QString CheckRow::subtitle() const { return subtitle_->text(); }

// click() flips the box and emits clicked, so the callback runs as for a real click.
void CheckRow::toggle() { box_->click(); }

void CheckRow::mouseReleaseEvent(QMouseEvent* event) {
  // A click that the check box accepts does not reach the row, so it is not toggled twice.
  if (event->button() == Qt::LeftButton) {
    toggle();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace boxvane::screens
