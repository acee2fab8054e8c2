/*
 * Stacks the set-up sections above a compute section that stays at the bottom, and refreshes them
 * on each store notification. The upper sections share one container widget, which
 * setScrollsItself() moves between the scroll area and the panel's own column. Moving it, rather
 * than rebuilding, keeps the section objects and what they hold.
 */
#include "screens/setup/setup_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/cargo/thin_divider.h"
#include "screens/setup/candidate_section.h"
#include "screens/setup/cargo_section.h"
#include "screens/setup/compute_section.h"
#include "screens/setup/job_file_bar.h"
#include "screens/setup/mode_section.h"
#include "store/app_store.h"

namespace boxvane::screens {

SetupPanel::SetupPanel(store::AppStore& store, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setupPanel"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("setupScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sections_ = new QWidget(scroll_);
  sections_->setObjectName(QStringLiteral("setupSections"));
  auto* sections = new QVBoxLayout(sections_);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(0);
  jobFiles_ = new JobFileBar(store, sections_);
  mode_ = new ModeSection(store, sections_);
  candidates_ = new CandidateSection(store, sections_);
  cargo_ = new CargoSection(store, sections_);
  sections->addWidget(jobFiles_);
  sections->addWidget(mode_);
  sections->addWidget(new ThinDivider(sections_));
  sections->addWidget(candidates_);
  sections->addWidget(new ThinDivider(sections_));
  sections->addWidget(cargo_, 1);
  scroll_->setWidget(sections_);
  column_->addWidget(scroll_, 1);

  compute_ = new ComputeSection(store, this);
  column_->addWidget(new ThinDivider(this));
  column_->addWidget(compute_);

  // Subscribed last, since refresh() uses all the sections and a notification must not find one
  // unbuilt. The call after it gives them their first content.
  subscription_ = store.subscribe([this] { refresh(); });
  refresh();
}

void SetupPanel::setScrollsItself(bool scrolls) {
  if (scrolls == scrolls_) return;
  scrolls_ = scrolls;
  if (scrolls) {
    // The container leaves the column before the scroll area takes it over as its child, so two
    // layouts never manage it at once.
    column_->removeWidget(sections_);
    scroll_->setWidget(sections_);
    scroll_->show();
  } else {
    // takeWidget() gives the container back without deleting it, whereas replacing it inside the
    // area would destroy it. Changing a widget's parent hides it, hence the show() below; index 0
    // keeps it above the divider and the compute section.
    scroll_->takeWidget();
    sections_->setParent(this);
    column_->insertWidget(0, sections_, 1);
    sections_->show();
    scroll_->hide();
  }
}

// The job file bar is left out because its labels and buttons do not depend on the store's state.
void SetupPanel::refresh() {
  mode_->refresh();
  candidates_->refresh();
  cargo_->refresh();
  compute_->refresh();
}

}  // namespace boxvane::screens
