/*
 * Offers the packing modes as chips and mirrors the store's current one. The constructor only
 * builds the widgets; the count, the checked chip and the description stay blank until the owner
 * calls refresh(). A click writes the mode to the store and then refreshes from it, so the store,
 * not the chip, decides what is shown as chosen.
 */
#include "screens/setup/mode_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/widgets/elided_label.h"
#include "screens/setup/setup_texts.h"
#include "screens/widgets/chip.h"
#include "screens/widgets/flow_layout.h"
#include "screens/widgets/meaning.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

// Passes the length along because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

ModeSection::ModeSection(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("modeSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("装柜方式"), this);
  setTextMeaning(title, Meaning::muted);
  header->addWidget(title, 1);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("containerCount"));
  QFont small = count_->font();
  small.setPixelSize(12);
  count_->setFont(small);
  setTextMeaning(count_, Meaning::muted);
  header->addWidget(count_);
  column->addLayout(header);

  auto* chipHolder = new QWidget(this);
  auto* flow = new FlowLayout(chipHolder, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  for (const auto& mode : kPackingModes) {
    auto* chip = new ChoiceChip(fromUtf8(mode.label), chipHolder);
    chip->setObjectName(QStringLiteral("modeChip_") + fromUtf8(mode.name));
    // Copied for the handler, which runs long after the loop variable is gone.
    const PackingMode member = mode.member;
    connect(chip, &ChoiceChip::clicked, this, [this, member] {
      // Clicking the current mode makes no store call, so it causes no needless change there.
      if (store_.mode() != member) store_.setMode(member);
      refresh();  // a click on the current mode must not leave it unchecked
    });
    flow->addWidget(chip);
    chips_[member] = chip;
  }
  column->addWidget(chipHolder);

  description_ = new ElidedLabel({}, 3, this);
  description_->setObjectName(QStringLiteral("modeDescription"));
  description_->setFont(small);
  description_->setMeaning(Meaning::muted);
  column->addWidget(description_);
}

void ModeSection::refresh() {
  count_->setText(QString::fromStdString(
      setup::containerCountText(static_cast<int>(store_.containerLibrary().size()))));
  // Sets each chip, not just the new one, so the chip of the former mode is cleared in the same
  // pass.
  for (auto& [mode, chip] : chips_) chip->setChecked(mode == store_.mode());
  // Text comes from the mode's table entry, looked up by the store's mode.
  description_->setText(fromUtf8(info(store_.mode()).description));
}

}  // namespace boxvane::screens
