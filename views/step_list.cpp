/*
 * Shows the steps as a column of StepTile widgets in a scroll area below a header that stays put.
 * setSteps rebuilds the tiles and passes their taps on as tileTapped; setSelection then hands the
 * chosen index to each tile and scrolls to it. New tiles start unselected, so setSelection has to
 * follow setSteps.
 */
#include "views/step_list.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "views/step_tile.h"
#include "views/ui_fonts.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {

StepList::StepList(const IconFont& icons, QWidget* parent)
    : QWidget(parent), icons_(icons), scroll_(new QScrollArea(this)), content_(new QWidget) {
  setObjectName("stepList");
  const ViewTheme theme = viewTheme(palette());

  auto* header = new QLabel(QString::fromUtf8(kStepListHeader), this);
  header->setObjectName("stepListHeader");
  header->setFont(uiFont(11, QFont::DemiBold));
  header->setWordWrap(true);
  header->setContentsMargins(12, 8, 12, 8);
  header->setAutoFillBackground(true);
  QPalette headerPalette = header->palette();
  headerPalette.setColor(QPalette::Window, theme.mutedSurface);
  header->setPalette(headerPalette);

  tileLayout_ = new QVBoxLayout(content_);
  tileLayout_->setContentsMargins(0, 0, 0, 0);
  tileLayout_->setSpacing(0);
  // This stretch stays last: tiles are inserted before it and so gather at the top when there are
  // few.
  tileLayout_->addStretch(1);
  scroll_->setObjectName("stepListScroll");
  scroll_->setWidget(content_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(scroll_, 1);
}

void StepList::setSteps(const std::vector<LoadStep>& steps) {
  // Deleting a tile also takes it out of the layout and its parent. It happens at once, so
  // setSteps must not be called from a slot of a tile's tapped signal.
  for (StepTile* tile : tiles_) delete tile;
  tiles_.clear();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    auto* tile = new StepTile(steps[i], static_cast<int>(i), icons_, content_);
    connect(tile, &StepTile::tapped, this, &StepList::tileTapped);
    tileLayout_->insertWidget(static_cast<int>(i), tile);
    tiles_.push_back(tile);
  }
}

void StepList::setSelection(int selectedStep) {
  for (StepTile* tile : tiles_) tile->setSelection(selectedStep);
  if (selectedStep >= 0 && selectedStep < static_cast<int>(tiles_.size())) {
    scroll_->ensureWidgetVisible(tiles_[selectedStep], 0, 0);
  }
}

}  // namespace boxvane::views
