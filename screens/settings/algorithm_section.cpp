/*
 * Edits the store's packing options through a set of controls. A user's action builds a changed
 * copy of the current options and hands it to the store; refresh() goes the other way and writes
 * the stored options into the controls. Only the constructor calls refresh() here, so later
 * changes to the store, including those made by these controls, show in texts and visibility once
 * it is called again. While it sets the sliders their signals are blocked, which keeps the two
 * directions from feeding each other.
 */
#include "screens/settings/algorithm_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "screens/settings/enum_selector.h"
#include "screens/settings/segment_selection.h"
#include "screens/settings/settings_texts.h"
#include "screens/settings/switch_row.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/segmented_buttons.h"

namespace boxvane::screens {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The step sizes govern keys and clicks on the groove. Dragging can still stop at any whole
// position, so the functions that turn a position into a value must cope with those in between.
QSlider* stepSlider(const char* objectName, int max, int step, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(objectName);
  slider->setRange(0, max);
  slider->setSingleStep(step);
  slider->setPageStep(step);
  slider->setTickInterval(step);
  slider->setTickPosition(QSlider::NoTicks);
  return slider;
}

}  // namespace

AlgorithmSection::AlgorithmSection(store::AppStore& store, QWidget* parent)
    : SectionCard("装柜算法", Glyph::tune, parent), store_(store) {
  setObjectName("algorithmSection");

  sort_ = enumSelector("货物排序", kSortStrategies, this);
  sort_->setObjectName("sortStrategy");
  connect(sort_, &EnumSelector::chosen, this,
          [this](int i) { change({.sortStrategy = static_cast<SortStrategy>(i)}); });
  addChild(sort_);

  placement_ = enumSelector("摆放策略", kPlacementPolicies, this);
  placement_->setObjectName("placementPolicy");
  connect(placement_, &EnumSelector::chosen, this,
          [this](int i) { change({.placementPolicy = static_cast<PlacementPolicy>(i)}); });
  addChild(placement_);

  auto* levelLine = new QWidget(this);
  auto* levelRow = new QHBoxLayout(levelLine);
  levelRow->setContentsMargins(0, 0, 0, 0);
  levelRow->addWidget(new QLabel("计算强度", levelLine), 1);
  level_ = new SegmentedButtons({"快", "标准", "精细", "深度"}, levelLine);
  level_->setObjectName("computeLevel");
  connect(level_, &SegmentedButtons::chosen, this,
          [this](int i) { change({.computeLevel = i + 1}); });
  levelRow->addWidget(level_);
  addChild(levelLine);
  levelNote_ = mutedNote(kLevelNote, this);
  levelNote_->setObjectName("computeLevelNote");
  levelNote_->setWordWrap(true);
  addChild(levelNote_);

  // Label and buttons share one widget so that refresh() can hide or show them together.
  timeLimitLine_ = new QWidget(this);
  timeLimitLine_->setObjectName("timeLimitLine");
  auto* timeRow = new QHBoxLayout(timeLimitLine_);
  timeRow->setContentsMargins(0, 0, 0, 0);
  timeRow->addWidget(new QLabel("最长计算时间", timeLimitLine_), 1);
  QStringList timeLabels;
  for (const TimeLimitChoice& choice : kDeepTimeLimits) timeLabels << choice.label;
  timeLimit_ = new SegmentedButtons(timeLabels, timeLimitLine_);
  timeLimit_->setObjectName("timeLimit");
  connect(timeLimit_, &SegmentedButtons::chosen, this, [this](int i) {
    // The labels were added in table order, so a segment's index is also its row in
    // kDeepTimeLimits.
    store_.setOptions(store_.options().withTimeBudgetMs(kDeepTimeLimits[i].timeBudgetMs));
  });
  timeRow->addWidget(timeLimit_);
  addChild(timeLimitLine_);

  supportText_ = new QLabel(this);
  supportText_->setObjectName("supportRatioText");
  addChild(supportText_);
  support_ = stepSlider("supportRatio", kSupportSliderMax, kSupportSliderStep, this);
  connect(support_, &QSlider::valueChanged, this, [this](int position) {
    const double ratio = supportRatioAt(position);
    // Signals arrive throughout a drag; a position that stands for the ratio already stored causes
    // no store update.
    if (ratio != store_.options().minSupportRatio()) change({.minSupportRatio = ratio});
  });
  addChild(support_);
  addChild(mutedNote("下方接触面积占比低于此值时视为悬空，不予放置", this));

  supportCheck_ = addSwitch("supportCheck", "支撑检查", "禁止悬空摆放（关闭后计算更快但不切实际）",
                            &PackOptions::Changes::enableSupportCheck);
  stackClassCheck_ = addSwitch("stackClassCheck", "承重等级检查", "重货不得压在承重能力不足的货物上",
                               &PackOptions::Changes::enableStackClassCheck);
  weightCheck_ = addSwitch("weightCheck", "载重检查", "超过集装箱最大载重时停止装载",
                           &PackOptions::Changes::enableWeightCheck);
  doorCheck_ = addSwitch("doorCheck", "箱门尺寸检查", "大件货物需能通过箱门才能装入",
                         &PackOptions::Changes::enableDoorCheck);
  balance_ = addSwitch("balanceCentreOfGravity", "重心均衡",
                       "同分方案优先重心居中者，并在不违反规则时调换或镜像货物使重心靠近中央",
                       &PackOptions::Changes::balanceCentreOfGravity);

  gapText_ = new QLabel(this);
  gapText_->setObjectName("gapText");
  addChild(gapText_);
  gap_ = stepSlider("gap", kGapSliderMax, kGapSliderStep, this);
  connect(gap_, &QSlider::valueChanged, this, [this](int position) {
    const double margin = gapAt(position);
    // As with the support ratio, only a margin that differs from the stored one reaches the store.
    if (margin != store_.options().marginMm()) change({.marginMm = margin});
  });
  addChild(gap_);

  // Must stay last: refresh() uses all the control pointers, and they are not set before this
  // point.
  refresh();
}

// The member pointer tells the shared handler which option a switch stands for. For "weightCheck"
// it is enableWeightCheck, so switching off yields a Changes object with just that field set to
// false and the rest left empty. It is captured by value because the parameter is gone by the time
// the switch is used.
SwitchRow* AlgorithmSection::addSwitch(const char* objectName, const char* title,
                                       const char* subtitle,
                                       std::optional<bool> PackOptions::Changes::*field) {
  auto* row = new SwitchRow(title, subtitle, this);
  row->setObjectName(objectName);
  connect(row, &SwitchRow::toggled, this, [this, field](bool on) {
    PackOptions::Changes changes;
    changes.*field = on;
    change(changes);
  });
  addChild(row);
  return row;
}

// Starts from the store's options at the moment of the change, not from what the controls show, so
// a control that is out of date cannot overwrite other fields.
void AlgorithmSection::change(const PackOptions::Changes& changes) {
  store_.setOptions(store_.options().copyWith(changes));
}

void AlgorithmSection::refresh() {
  const PackOptions& o = store_.options();
  sort_->setCurrent(static_cast<int>(o.sortStrategy()));
  placement_->setCurrent(static_cast<int>(o.placementPolicy()));
  // A stored level outside 1..4 selects no segment.
  showSegment(level_, o.computeLevel() - 1);
  // For level 4 the fourth segment, index 3, is selected and the deep note and the time limit
  // appear; levels 1 to 3 hide that line.
  const bool deep = o.computeLevel() == kDeepLevel;
  levelNote_->setText(deep ? kDeepLevelNote : kLevelNote);
  timeLimitLine_->setVisible(deep);
  // Set even while the line is hidden, so the right limit is already selected when it appears.
  showSegment(timeLimit_, timeLimitIndex(o.timeBudgetMs()));

  supportText_->setText(qs(supportRatioText(o.minSupportRatio())));
  {
    // The slider holds whole positions only. Unblocked, setting it could report a rounded ratio
    // and overwrite a stored one that lies between two positions. The braces end the blocking
    // right after the value is set.
    const QSignalBlocker quiet(support_);
    support_->setValue(supportSliderPosition(o.minSupportRatio()));
  }
  // Off, the ratio is not applied: the slider keeps its value but is inactive.
  support_->setEnabled(o.enableSupportCheck());

  supportCheck_->setValue(o.enableSupportCheck());
  stackClassCheck_->setValue(o.enableStackClassCheck());
  weightCheck_->setValue(o.enableWeightCheck());
  doorCheck_->setValue(o.enableDoorCheck());
  balance_->setValue(o.balanceCentreOfGravity());

  gapText_->setText(qs(gapText(o.marginMm())));
  // Guards the stored margin against the same rounding. No braces are needed, since nothing
  // follows the slider's update.
  const QSignalBlocker quiet(gap_);
  gap_->setValue(gapSliderPosition(o.marginMm()));
}

}  // namespace boxvane::screens
