/*
 * Lays out the back and forward buttons, the position text and the overview toggle in one row. The
 * pager holds no position of its own: clicks go out as signals, and the owner answers with
 * showPosition() and setOverviewShown(), which update the text, the enabled buttons and the
 * toggle.
 */
#include "screens/shell/container_pager.h"

#include "views/plan_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include "screens/shell/result_figures.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/chip.h"

namespace boxvane::screens {

ContainerPager::ContainerPager(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("containerPager"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  back_ = iconButton(Glyph::chevronLeft, QStringLiteral("上一柜"), this);
  back_->setObjectName(QStringLiteral("pagerBack"));
  forward_ = iconButton(Glyph::chevronRight, QStringLiteral("下一柜"), this);
  forward_->setObjectName(QStringLiteral("pagerForward"));
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("pagerText"));
  text_->setAlignment(Qt::AlignCenter);
  QFont semiBold = text_->font();
  semiBold.setWeight(QFont::DemiBold);
  text_->setFont(semiBold);
  row->addWidget(back_);
  // The text takes the spare width, so the buttons stay at its two sides.
  row->addWidget(text_, 1);
  row->addWidget(forward_);
  overview_ = new ChoiceChip(QStringLiteral("各柜一览"), this);
  overview_->setObjectName(QStringLiteral("fleetOverviewButton"));
  overview_->setToolTip(QStringLiteral("列出本方案的全部集装箱，点一行查看该柜"));
  row->addSpacing(4);
  row->addWidget(overview_);
  connect(back_, &QToolButton::clicked, this, &ContainerPager::back);
  connect(forward_, &QToolButton::clicked, this, &ContainerPager::forward);
  connect(overview_, &ChoiceChip::clicked, this, &ContainerPager::overviewToggled);
}

void ContainerPager::setOverviewShown(bool shown) {
  // Silences the chip until the end of the scope, so a state set from code cannot come back as
  // overviewToggled, as if the user had clicked.
  const QSignalBlocker quiet(overview_);
  overview_->setChecked(shown);
}

void ContainerPager::showPosition(int index, int count, const QString& containerName,
                                  bool comparison) {
  text_->setText(QString::fromStdString(
      views::containerPagerText(index, count, containerName.toStdString(), comparison)));
  // The index counts from 0. Of three containers, index 0 disables back and index 2 disables
  // forward; at index 0 with a count of 0 or 1 both are disabled.
  back_->setEnabled(index >= 1);
  forward_->setEnabled(index < count - 1);
}

QString ContainerPager::text() const { return text_->text(); }

}  // namespace boxvane::screens
