/*
 * Shows one OrientationRule as a row of widgets and lets the user edit it. The check box, slider
 * and drop-down each copy rule_, change one field and pass the copy to handBack, which stores it,
 * refreshes the row and calls onChanged_. setRule stores and refreshes without that call. show
 * blocks the signals of the widgets it sets, so that displaying a rule doesn't count as an edit.
 */
#include "screens/cargo/orientation_rule_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "screens/cargo/cargo_texts.h"
#include "screens/cargo/orientation_sketch.h"
#include "screens/cargo/rule_slider.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

// Item data of the 不限 entry. It must differ from the limits 1 to 6 and from -1, which marks the
// extra entry for an odd limit.
constexpr int kUnlimitedChoice = 99;
constexpr double kDisabledOpacity = 0.4;

// The orientation's letter on a tinted square: primary container while the
// orientation is allowed, a neutral surface while not.
class RuleBadge : public QWidget {
 public:
  RuleBadge(QString letter, QWidget* parent) : QWidget(parent), letter_(std::move(letter)) {
    setFixedSize(20, 20);
  }
  void setAllowed(bool allowed) {
    allowed_ = allowed;
    // Only schedules a repaint; paintEvent then reads allowed_ and the theme colours afresh.
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColours& c = coloursOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(allowed_ ? c.primaryContainer : c.mutedSurface);
    painter.drawRoundedRect(rect(), 5, 5);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(12);
    painter.setFont(bold);
    painter.setPen(allowed_ ? c.onPrimaryContainer : c.secondaryText);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
  }

 private:
  QString letter_;
  bool allowed_ = true;
};

}  // namespace

OrientationRuleRow::OrientationRuleRow(const OrientationRule& rule, OnChanged onChanged,
                                       QWidget* parent)
    : QWidget(parent), rule_(rule), onChanged_(std::move(onChanged)) {
  // Only the first character of the member name is used, so the name must not be empty.
  setObjectName(QStringLiteral("ruleRow%1").arg(QLatin1String(memberName(rule.id).data(), 1)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(8);

  badge_ = new RuleBadge(QString::fromLatin1(memberName(rule.id).data(), 1), this);
  row->addWidget(badge_);

  allow_ = new QCheckBox(this);
  allow_->setObjectName(QStringLiteral("ruleAllow"));
  connect(allow_, &QCheckBox::toggled, this, [this](bool on) {
    // Starts from rule_, not from the constructor's argument, so edits made since then are kept.
    OrientationRule next = rule_;
    next.allow = on;
    handBack(next);
  });
  row->addWidget(allow_);

  // What the letter means: a sketch, the short label and the face down.
  auto* sketch = new OrientationSketch(rule.id, this);
  sketch->setToolTip(QString::fromUtf8(info(rule.id).description.data(),
                                       static_cast<int>(info(rule.id).description.size())));
  row->addWidget(sketch);
  auto* meaning = new QVBoxLayout;
  meaning->setSpacing(0);
  auto* label = new QLabel(QString::fromUtf8(info(rule.id).shortLabel.data(),
                                             static_cast<int>(info(rule.id).shortLabel.size())),
                           this);
  label->setObjectName(QStringLiteral("ruleShortLabel"));
  QFont labelFont = label->font();
  labelFont.setPixelSize(12);
  label->setFont(labelFont);
  auto* hint = new QLabel(QString::fromStdString(cargo::orientationHint(rule.id)), this);
  hint->setObjectName(QStringLiteral("ruleHint"));
  QFont hintFont = hint->font();
  hintFont.setPixelSize(10);
  hint->setFont(hintFont);
  setTextMeaning(hint, Meaning::muted);
  meaning->addWidget(label);
  meaning->addWidget(hint);
  row->addLayout(meaning);

  controls_ = new QWidget(this);
  controls_->setObjectName(QStringLiteral("ruleControls"));
  auto* controlRow = new QHBoxLayout(controls_);
  controlRow->setContentsMargins(0, 0, 0, 0);
  controlRow->setSpacing(8);
  supportText_ = new QLabel(controls_);
  supportText_->setObjectName(QStringLiteral("ruleSupportText"));
  supportText_->setMinimumWidth(56);
  support_ = makeFiveStepSlider(controls_);
  support_->setObjectName(QStringLiteral("ruleSupportSlider"));
  connect(support_, &QSlider::valueChanged, this, [this](int position) {
    OrientationRule next = rule_;
    // The slider counts in positions and the rule in classes; show converts the other way with
    // sliderPosition.
    next.supportStackClass = sliderValue(position);
    handBack(next);
  });
  controlRow->addWidget(supportText_);
  controlRow->addWidget(support_, 3);

  auto* layersColumn = new QVBoxLayout;
  layersColumn->setSpacing(0);
  auto* layersLabel = new QLabel(QStringLiteral("最多层"), controls_);
  QFont small = layersLabel->font();
  small.setPixelSize(11);
  layersLabel->setFont(small);
  setTextMeaning(layersLabel, Meaning::muted);
  maxLayers_ = new QComboBox(controls_);
  maxLayers_->setObjectName(QStringLiteral("ruleMaxLayers"));
  maxLayers_->setFixedWidth(92);
  for (int n = 1; n <= 6; ++n) maxLayers_->addItem(QStringLiteral("%1 层").arg(n), n);
  maxLayers_->addItem(QStringLiteral("不限"), kUnlimitedChoice);
  // activated fires only when the user picks an entry, even the current one again, so setting the
  // index in code doesn't reach this handler.
  connect(maxLayers_, &QComboBox::activated, this, [this](int index) {
    const int choice = maxLayers_->itemData(index).toInt();
    if (choice < 0) return;  // the stored odd limit, chosen again
    OrientationRule next = rule_;
    // 99 is only the entry's mark; the rule itself stores kNoLimit.
    next.maxPlaceVert = choice == kUnlimitedChoice ? kNoLimit : choice;
    handBack(next);
  });
  layersColumn->addWidget(layersLabel);
  layersColumn->addWidget(maxLayers_);
  controlRow->addLayout(layersColumn);
  row->addWidget(controls_, 1);

  // Comes last because show touches the badge and all the controls created above.
  show(rule_);
}

void OrientationRuleRow::setRule(const OrientationRule& rule) {
  rule_ = rule;
  show(rule_);
}

void OrientationRuleRow::handBack(const OrientationRule& rule) {
  // Stored and shown before the callback runs, so a callback that asks for rule() gets the new
  // one. An empty callback is allowed.
  rule_ = rule;
  show(rule_);
  if (onChanged_) onChanged_(rule_);
}

void OrientationRuleRow::show(const OrientationRule& rule) {
  // badge_ is declared as a plain QWidget because RuleBadge is known only in this file. The
  // constructor puts nothing else there, so the cast holds.
  static_cast<RuleBadge*>(badge_)->setAllowed(rule.allow);
  {
    // Unblocked, setChecked would emit toggled on a change, and its handler would run handBack and
    // report an edit nobody made.
    const QSignalBlocker block(allow_);
    allow_->setChecked(rule.allow);
  }
  supportText_->setText(QStringLiteral("承重 %1").arg(rule.supportStackClass));
  {
    // Unblocked, the position would be converted back and stored, changing the class just by
    // showing it whenever the two conversions aren't exact inverses.
    const QSignalBlocker block(support_);
    support_->setValue(sliderPosition(rule.supportStackClass));
  }
  {
    const QSignalBlocker block(maxLayers_);
    // A limit other than 1..6 (from files written elsewhere) is shown as
    // an entry of its own, so the drop-down never claims a different value.
    const int extra = maxLayers_->findData(-1);
    // An earlier odd limit's entry is removed first, so there is at most one and the list is back
    // to its seven standard entries.
    if (extra >= 0) maxLayers_->removeItem(extra);
    // Limits at or above kNoLimit all show as 不限.
    const int choice = rule.maxPlaceVert >= kNoLimit ? kUnlimitedChoice : rule.maxPlaceVert;
    int index = maxLayers_->findData(choice);
    if (index < 0) {
      // Goes in just before 不限. For a limit of 9, "9 层" is inserted at 7 - 1 = 6; the count is
      // then 8, and 8 - 2 gives 6 again. Its data of -1 makes the activated handler leave the rule
      // alone.
      maxLayers_->insertItem(maxLayers_->count() - 1,
                             QStringLiteral("%1 层").arg(rule.maxPlaceVert), -1);
      index = maxLayers_->count() - 2;
    }
    maxLayers_->setCurrentIndex(index);
  }
  // The check box lies outside controls_, so a forbidden orientation can still be allowed again.
  controls_->setEnabled(rule.allow);
  if (rule.allow) {
    // The widget owns its effect and deletes it here, which is why a new one is made the next time
    // the row is faded.
    controls_->setGraphicsEffect(nullptr);
  } else if (controls_->graphicsEffect() == nullptr) {
    // Reached only without an effect in place, so repeated calls for a forbidden orientation keep
    // the existing fade.
    auto* fade = new QGraphicsOpacityEffect(controls_);
    fade->setOpacity(kDisabledOpacity);
    controls_->setGraphicsEffect(fade);
  }
}

}  // namespace boxvane::screens
