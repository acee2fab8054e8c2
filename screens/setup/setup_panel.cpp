#include "screens/setup/setup_panel.h"

#include <QPainter>
#include <QVBoxLayout>

#include "screens/setup/candidate_section.h"
#include "screens/setup/cargo_section.h"
#include "screens/setup/compute_section.h"
#include "screens/setup/mode_section.h"
#include "screens/widgets/theme.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

// The 1-px rule between sections, in the card outline colour.
class SectionDivider : public QWidget {
 public:
  explicit SectionDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), coloursOf(this).cardOutline);
  }
};

}  // namespace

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
  column->addWidget(new SectionDivider(this));
  column->addWidget(candidates_);
  column->addWidget(new SectionDivider(this));
  column->addWidget(cargo_, 1);
  column->addWidget(new SectionDivider(this));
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
