/*
 * Lets the user turn the local usage log on or off and empty it. A flip of the switch goes
 * straight to the store. refresh() reads the flag back from there, so the section keeps no copy of
 * it, and offers the clear button only while the log is on.
 */
#include "screens/settings/privacy_section.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/settings/section_card.h"
#include "screens/settings/settings_texts.h"
#include "screens/settings/switch_row.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {

PrivacySection::PrivacySection(store::AppStore& store, QWidget* parent)
    : Card(parent), store_(store) {
  setObjectName("privacySection");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(10);
  column->addWidget(sectionTitleLine("隐私与数据", Glyph::hint, this));

  usage_ = new SwitchRow(
      "匿名使用统计", "只记录柜型、件数、利用率、耗时；不记录货物名称与个人信息。默认关闭", this);
  usage_->setObjectName("usageLogSwitch");
  connect(usage_, &SwitchRow::toggled, this, [this](bool on) { store_.setUsageLogEnabled(on); });
  column->addWidget(usage_);

  auto* clearRow = new QHBoxLayout;
  clearRow->addStretch(1);
  clear_ = textButton("清空本地记录", this);
  clear_->setObjectName("clearUsageLog");
  QFont small = clear_->font();
  small.setPixelSize(12);
  clear_->setFont(small);
  connect(clear_, &QPushButton::clicked, this, [this] {
    store_.clearUsageLog();
    SnackBarHost::of(this)->show({kUsageCleared, {}, {}, {}});
  });
  clearRow->addWidget(clear_);
  column->addLayout(clearRow);
  // The switch and the clear button must match the store from the start, without waiting for a
  // first notification.
  refresh();
}

void PrivacySection::refresh() {
  const bool on = store_.isUsageLogEnabled();
  // setValue() does not emit toggled, so showing the flag does not write it to the store again.
  usage_->setValue(on);
  // isHidden, not isVisible: the page may not be on screen.
  clear_->setHidden(!on);
}

}  // namespace boxvane::screens
