#include "screens/setup/setup_panel.h"

#include <QVBoxLayout>

#include "screens/cargo/thin_divider.h"
#include "screens/setup/candidate_section.h"
#include "screens/setup/cargo_section.h"
#include "screens/setup/compute_section.h"
#include "screens/setup/mode_section.h"
#include "store/app_store.h"

namespace boxvane::screens {

SetupPanel::SetupPanel(store::AppStore& store, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setupPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  mode_ = new ModeSection(store, this);
  candidates_ = new CandidateSection(store, this);
  cargo_ = new CargoSection(store, this);
  compute_ = new ComputeSection(store, this);
  column->addWidget(mode_);
  column->addWidget(new ThinDivider(this));
  column->addWidget(candidates_);
  column->addWidget(new ThinDivider(this));
  column->addWidget(cargo_, 1);
  column->addWidget(new ThinDivider(this));
  column->addWidget(compute_);

  subscription_ = store.subscribe([this] { refresh(); });
  refresh();
}

void SetupPanel::refresh() {
  mode_->refresh();
  candidates_->refresh();
  cargo_->refresh();
  compute_->refresh();
}

}  // namespace boxvane::screens
