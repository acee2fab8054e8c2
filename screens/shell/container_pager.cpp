#include "screens/shell/container_pager.h"

#include "views/plan_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "screens/shell/result_figures.h"
#include "screens/widgets/buttons.h"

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
  row->addWidget(text_, 1);
  row->addWidget(forward_);
  connect(back_, &QToolButton::clicked, this, &ContainerPager::back);
  connect(forward_, &QToolButton::clicked, this, &ContainerPager::forward);
}

void ContainerPager::showPosition(int index, int count, const QString& containerName,
                                  bool comparison) {
  text_->setText(QString::fromStdString(
      views::containerPagerText(index, count, containerName.toStdString(), comparison)));
  back_->setEnabled(index >= 1);
  forward_->setEnabled(index < count - 1);
}

QString ContainerPager::text() const { return text_->text(); }

}  // namespace boxvane::screens
