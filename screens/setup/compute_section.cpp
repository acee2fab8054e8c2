/*
 * Drives the compute button and what surrounds it from the store's state. refresh() sets
 * everything: summary, clear and stop buttons, label, spinner and error. Between refreshes a
 * separate progress subscription rewrites just the button's label while a run is on. The buttons
 * call the store and change no widget themselves, so their effect shows with the next refresh().
 */
#include "screens/setup/compute_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/cargo/glyph_icon.h"
#include "screens/setup/setup_texts.h"
#include "screens/setup/spinner.h"
#include "screens/widgets/buttons.h"
#include "screens/widgets/meaning.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"
#include "store/app_store.h"

namespace boxvane::screens {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

ComputeSection::ComputeSection(store::AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("computeSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 14);
  column->setSpacing(8);

  auto* summaryRow = new QHBoxLayout;
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("computeSummary"));
  setTextMeaning(summary_, Meaning::muted);
  summaryRow->addWidget(summary_, 1);
  clear_ = textButton(QStringLiteral("清空"), this);
  clear_->setObjectName(QStringLiteral("clearQuantities"));
  connect(clear_, &QPushButton::clicked, this, [this] { store_.clearQuantities(); });
  summaryRow->addWidget(clear_);
  column->addLayout(summaryRow);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(8);
  // Made without a label: refresh() gives it one, so it has to run before the button is first
  // shown.
  button_ = filledButton({}, this);
  button_->setObjectName(QStringLiteral("computeButton"));
  keepClearOfSnackBars(button_);
  button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(button_, &QPushButton::clicked, this, [this] { store_.compute(); });
  spinner_ = new ButtonSpinner(button_, coloursOf(this).onPrimary);
  buttonRow->addWidget(button_, 1);
  stop_ = outlinedButton(QString::fromUtf8(setup::kStopLabel), this);
  stop_->setObjectName(QStringLiteral("stopButton"));
  // As tall as the compute button beside it.
  stop_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  connect(stop_, &QPushButton::clicked, this, [this] { store_.stopComputation(); });
  buttonRow->addWidget(stop_);
  column->addLayout(buttonRow);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("computeError"));
  error_->setWordWrap(true);
  setTextMeaning(error_, Meaning::error);
  column->addWidget(error_);

  // Progress has its own subscription, so a step of the run costs one label change and not a full
  // refresh(). The widgets it touches are made above, before it can fire.
  progress_ = store_.subscribeProgress([this] { showProgress(); });
}

void ComputeSection::showProgress() {
  // Without this check a progress call outside a run would put the running label on an idle
  // button, where it would stay until the next refresh().
  if (!store_.computing()) return;
  button_->setText(QString::fromStdString(setup::computingLabel(store_.computeProgress())));
}

bool ComputeSection::spinning() const { return spinner_->spinning(); }

// Does not depend on the earlier state of the widgets: each one is set on every call, whether a
// run has started, ended or never begun.
void ComputeSection::refresh() {
  const PackingMode mode = store_.mode();
  const int total = store_.totalQuantity();
  summary_->setText(QString::fromStdString(setup::computeSummary(
      mode, total, static_cast<int>(store_.candidateContainers().size()))));
  // With a total of 0 there is nothing to clear, so the button goes.
  clear_->setVisible(total > 0);

  stop_->setVisible(store_.computing());
  if (store_.computing()) {
    // The label is set here too, so that it is right from the first refresh() of a run, before any
    // progress call.
    showProgress();
    spinner_->start();
  } else {
    spinner_->stop();
    button_->setText(fromUtf8(setup::computeLabel(mode)));
    setLeadingGlyph(button_, Glyph::calculate, GlyphOn::primary);
  }
  button_->setEnabled(store_.canCompute());

  // Without an error the label is both hidden and emptied, so no old message remains in it.
  const auto& error = store_.error();
  error_->setVisible(error.has_value());
  error_->setText(error ? QString::fromStdString(*error) : QString());
}

}  // namespace boxvane::screens
