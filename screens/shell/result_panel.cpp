/*
 * Shows one container of one plan at a time and exports or prints from the same selection. The
 * state behind it is the list of plans plus planIndex_, containerIndex_, viewMode_ and overview_;
 * chips, pager, fleet table and mode selector change these and then call refresh, or refreshView
 * when only the view changes. setInputs replaces the plans and resets the selection. Plans are
 * held as shared constant objects, so views and background tasks can keep using one after the
 * panel has moved on. When comparing() is true, the containers of the single plan are alternatives
 * to choose from, not a fleet shipped together.
 */
#include "screens/shell/result_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "export/open_with_system.h"
#include "store/detached_executor.h"
#include "model/number_text.h"
#include "screens/shell/chip_strip.h"
#include "screens/shell/container_pager.h"
#include "screens/shell/fleet_table.h"
#include "screens/shell/item_list.h"
#include "screens/shell/result_figures.h"
#include "screens/shell/summary_card.h"
#include "screens/shell/usage_bar.h"
#include "report/report_document.h"
#include "report/report_print.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/card.h"
#include "screens/widgets/chip.h"
#include "screens/widgets/meaning.h"
#include "views/load_canvas.h"
#include "views/load_view_3d.h"
#include "views/plan_texts.h"
#include "views/steps_view.h"
#include "views/view_texts.h"
#include "views/weight_balance_view.h"

namespace boxvane::screens {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Unscoped, so that a value converts to the plain int exportNow takes. planFile has no case of its
// own there and is served by the default branch.
enum Export { packingList, packingListXlsx, stepTable, planFile, reportPdf };

}  // namespace

ResultPanel::ResultPanel(std::shared_ptr<const storage::DataFolder> folder, store::Executor& io,
                         QWidget* parent)
    : QWidget(parent),
      folder_(std::move(folder)),
      io_(io),
      open_([](const std::string& path) {
        // Opening a finished file runs on a detached executor, so a slow start of the system's
        // program holds up neither the window nor the io executor. The task copies the path
        // because it may outlive this call.
        store::DetachedExecutor().post([path] { exports::openWithSystem(path); });
      }) {
  setObjectName(QStringLiteral("resultPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* summary = new QHBoxLayout;
  summary->setSpacing(8);
  // The order is fixed by refresh, which fills the cards by index: 0 containers, 1 loaded pieces,
  // 2 utilisation, 3 weight. The table needs an entry for each element of cards_.
  const struct {
    Glyph glyph;
    const char* label;
    const char* unit;
  } cards[] = {
      {Glyph::container, "用柜", "个"},
      {Glyph::boxes, "已装", "件"},
      {Glyph::percent, "利用率", "%"},
      {Glyph::weight, "总重", "kg"},
  };
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    cards_[i] = new SummaryCard(cards[i].glyph, QString::fromUtf8(cards[i].label),
                                QString::fromUtf8(cards[i].unit), this);
    cards_[i]->setObjectName(QStringLiteral("summaryCard_%1").arg(i));
    summary->addWidget(cards_[i], 1);
  }
  column->addLayout(summary);
  deepSuggestion_ = mutedNote(QString::fromUtf8(kDeepLevelSuggestion), this);
  deepSuggestion_->setObjectName(QStringLiteral("deepLevelSuggestion"));
  deepSuggestion_->setWordWrap(true);
  deepSuggestion_->setVisible(false);
  column->addWidget(deepSuggestion_);

  chipRow_ = new ChipStrip(this);
  chipRow_->setObjectName(QStringLiteral("planChips"));
  chipRow_->setVisible(false);
  column->addWidget(chipRow_);

  pager_ = new ContainerPager(this);
  pager_->setVisible(false);
  // The handlers ask for a neighbour without checking the ends, since showContainer clamps:
  // forward from the last of three asks for index 3 and stays at 2.
  connect(pager_, &ContainerPager::back, this, [this] { showContainer(containerIndex_ - 1); });
  connect(pager_, &ContainerPager::forward, this, [this] { showContainer(containerIndex_ + 1); });
  connect(pager_, &ContainerPager::overviewToggled, this, &ResultPanel::showOverview);
  column->addWidget(pager_);

  auto* viewCard = new Card(this);
  viewCard->setObjectName(QStringLiteral("resultViewCard"));
  // A few pixels inside the outline keep the rounded corners visible around
  // the square-cornered views. A stacked layout gives its page the whole
  // rectangle whatever its margins, so the inset comes from a box around it.
  auto* inset = new QVBoxLayout(viewCard);
  inset->setContentsMargins(kViewInset, kViewInset, kViewInset, kViewInset);
  views_ = new QStackedLayout;
  inset->addLayout(views_);
  view3d_ = new views::LoadView3D(viewCard);
  view3d_->setObjectName(QStringLiteral("resultLoadView"));
  view3d_->canvas()->setMinimumHeight(kLeastViewHeight);
  itemList_ = new ItemList(viewCard);
  stepsView_ = new views::StepsView(viewCard);
  stepsView_->setObjectName(QStringLiteral("resultStepsView"));
  // Pages are always selected by pointer, so the order in which they are added carries no meaning.
  views_->addWidget(view3d_);
  views_->addWidget(itemList_);
  fleet_ = new FleetTable(viewCard);
  views_->addWidget(stepsView_);
  views_->addWidget(fleet_);
  connect(fleet_, &FleetTable::containerChosen, this, [this](int index) {
    // The focus leaves the table before it hides, for the toggle the user
    // came by: a hidden focus would pass on to a control further down and
    // scroll the page away from the container just chosen.
    pager_->overviewButton()->setFocus(Qt::OtherFocusReason);
    // Cleared before showContainer, because its refresh reads overview_ to choose the page and to
    // set the pager's toggle.
    overview_ = false;
    showContainer(index);
  });
  // Only the view card stretches, so spare height goes to the view and not to the rows around it.
  column->addWidget(viewCard, 1);

  volumeBar_ = new UsageBar(QStringLiteral("体积"), this);
  volumeBar_->setObjectName(QStringLiteral("volumeBar"));
  weightBar_ = new UsageBar(QStringLiteral("载重"), this);
  weightBar_->setObjectName(QStringLiteral("weightBar"));
  column->addWidget(volumeBar_);
  column->addWidget(weightBar_);
  balance_ = new views::WeightBalanceView(this);
  column->addWidget(balance_);

  actions_ = new ResultActions(this);
  column->addWidget(actions_);
  connect(actions_, &ResultActions::viewModeChosen, this, &ResultPanel::setViewMode);
  connect(actions_, &ResultActions::exportPackingList, this, [this] { exportNow(packingList); });
  connect(actions_, &ResultActions::exportPackingListXlsx, this,
          [this] { exportNow(packingListXlsx); });
  connect(actions_, &ResultActions::exportStepTable, this, [this] { exportNow(stepTable); });
  connect(actions_, &ResultActions::exportPlanFile, this, [this] { exportNow(planFile); });
  connect(actions_, &ResultActions::exportReport, this, [this] { exportNow(reportPdf); });
  // Printing needs a printer chosen first, so it has its own path instead of an exportNow case.
  connect(actions_, &ResultActions::printReport, this, &ResultPanel::printNow);
}

// An equal first plan with the same opened flag returns early, which keeps the chosen plan,
// container and chips through store changes that leave the plan alone. Only the first plan is
// compared. The list is cleared before the copies are made, so the arguments must not refer to
// plans this panel holds.
void ResultPanel::setInputs(const PackingPlan& plan, const std::vector<PackingPlan>& alternatives) {
  if (!plans_.empty() && *plans_.front() == plan && opened_ == pendingOpened_) return;
  plans_.clear();
  plans_.push_back(std::make_shared<const PackingPlan>(plan));
  for (const PackingPlan& other : alternatives) {
    plans_.push_back(std::make_shared<const PackingPlan>(other));
  }
  opened_ = pendingOpened_;
  // The mode is latched together with the plan, so a mode changed in the setup afterwards does not
  // relabel a plan computed under the former one. An opened plan has no mode.
  planMode_ = opened_ ? std::nullopt : pendingMode_;
  planIndex_ = 0;
  containerIndex_ = 0;
  // The chips must exist before refresh, which ticks the chosen one.
  rebuildChips();
  refresh();
}

// The raw pointer is good only while plans_ still holds the plan; work that outlasts the call
// takes shownPlanShared.
const PackingPlan* ResultPanel::shownPlan() const { return shownPlanShared().get(); }

std::shared_ptr<const PackingPlan> ResultPanel::shownPlanShared() const {
  if (plans_.empty()) return nullptr;
  const int last = static_cast<int>(plans_.size()) - 1;
  // Clamped on reading as well, so an index beyond the list falls back to the last plan.
  return plans_[static_cast<std::size_t>(std::clamp(planIndex_, 0, last))];
}

std::shared_ptr<const ContainerLoad> ResultPanel::shownLoad() const {
  const PackingPlan* plan = shownPlan();
  // A plan may hold no containers at all, so callers must expect null even when shownPlan is set.
  if (!plan || plan->containers().empty()) return nullptr;
  const int last = static_cast<int>(plan->containers().size()) - 1;
  const ContainerLoad& load =
      plan->containers()[static_cast<std::size_t>(std::clamp(containerIndex_, 0, last))];
  // Shares ownership with the plan, and is the same pointer for the same
  // container, so the views can tell a change of container from a repaint.
  return std::shared_ptr<const ContainerLoad>(shownPlanShared(), &load);
}

// Null for an index without a chip, which is the normal case when the strip is empty.
ChoiceChip* ResultPanel::planChip(int index) const {
  return index >= 0 && index < static_cast<int>(chips_.size())
             ? chips_[static_cast<std::size_t>(index)]
             : nullptr;
}

void ResultPanel::setModeNote(const QString& note) {
  modeNote_ = note;
  // Does nothing before the first plan, as refresh returns early without one; the note is kept for
  // later.
  refresh();
}

// With several plans the chips choose among plans, so it is never a comparison. An opened file
// brings no mode, and the plan's own shape decides; otherwise the latched mode does, and no mode
// means no comparison.
bool ResultPanel::comparing() const {
  if (plans_.size() != 1) return false;
  if (opened_) return views::looksLikeTypeComparison(*plans_.front());
  return planMode_ && views::comparesContainerTypes(*planMode_);
}

void ResultPanel::rebuildChips() {
  // These pointers belong to the old strip, which setStrip deletes further down, so they are
  // dropped first.
  chips_.clear();
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(6);
  if (comparing()) {
    // One chip for each alternative type, so they can be compared at a glance.
    const auto& loads = plans_.front()->containers();
    for (std::size_t i = 0; i < loads.size(); ++i) {
      const std::string text = views::withFreight(
          views::comparisonChipText(loads[i].container().name(), loadFigures(loads[i]).utilisation),
          views::loadFreight(loads[i]));
      auto* chip = new ChoiceChip(fromUtf8(text), strip);
      chip->setObjectName(QStringLiteral("planChip_%1").arg(i));
      const int index = static_cast<int>(i);
      // The handlers call showContainer or choosePlan, neither of which rebuilds the strip, so the
      // clicked chip outlives its own click.
      connect(chip, &ChoiceChip::clicked, this, [this, index] { showContainer(index); });
      row->addWidget(chip);
      chips_.push_back(chip);
    }
  }
  // The condition makes this loop run zero times for a comparison, whose chips were made above.
  for (std::size_t i = 0; !comparing() && i < plans_.size(); ++i) {
    auto* chip = new ChoiceChip(
        fromUtf8(views::withFreight(plans_[i]->name(), views::planFreight(*plans_[i]))), strip);
    chip->setObjectName(QStringLiteral("planChip_%1").arg(i));
    const int index = static_cast<int>(i);
    connect(chip, &ChoiceChip::clicked, this, [this, index] { choosePlan(index); });
    row->addWidget(chip);
    chips_.push_back(chip);
  }
  row->addStretch(1);
  chipRow_->setStrip(strip);  // deletes the previous strip
  // A single chip would offer no choice, so the row appears from two on.
  chipRow_->setVisible(chips_.size() >= 2);
}

void ResultPanel::choosePlan(int index) {
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp is undefined when the
  // upper bound lies below the lower.
  planIndex_ = std::clamp(index, 0, std::max(0, planCount() - 1));
  // Plans differ in their containers, so an index from the former plan would mean nothing in the
  // new one.
  containerIndex_ = 0;
  refresh();
}

// Leaves overview_ alone: paging while the fleet table is on show moves the mark in the table. A
// caller that wants the container itself clears overview_ first, as the table's handler does.
void ResultPanel::showContainer(int index) {
  const PackingPlan* plan = shownPlan();
  const int count = plan ? static_cast<int>(plan->containers().size()) : 0;
  containerIndex_ = std::clamp(index, 0, std::max(0, count - 1));
  refresh();
}

void ResultPanel::setSuggestsDeepLevel(bool suggests) {
  suggestsDeep_ = suggests;
  refresh();
}

// Choosing a view also leaves the overview. The figures do not depend on the view, so refreshView
// is enough here.
void ResultPanel::setViewMode(ViewMode mode) {
  viewMode_ = mode;
  overview_ = false;
  pager_->setOverviewShown(false);
  actions_->setViewMode(mode);
  refreshView();
}

void ResultPanel::showOverview(bool shown) {
  overview_ = shown;
  // The toggle gets the effective state, not the request, so it goes back to off when the plan has
  // fewer than two containers.
  pager_->setOverviewShown(overviewShown());
  refreshView();
}

// overview_ is only the user's wish and setInputs does not reset it, so the overview stays through
// a new plan and is merely suspended while a plan has fewer than two containers.
bool ResultPanel::overviewShown() const {
  const PackingPlan* plan = shownPlan();
  return overview_ && plan && plan->containers().size() >= 2;
}

// Rewrites everything outside the view card from the current selection, then lets refreshView fill
// the view. Each setter and selection handler can call it at any time, because it derives all
// values anew and does nothing without a plan.
void ResultPanel::refresh() {
  const PackingPlan* plan = shownPlan();
  if (!plan) return;
  const bool comparison = comparing();
  // In a comparison the chips stand for containers, otherwise for plans: with three container
  // types and containerIndex_ 2, planChip_2 is ticked while planIndex_ stays 0.
  const int chosen = comparison ? containerIndex_ : planIndex_;
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    chips_[i]->setChecked(static_cast<int>(i) == chosen);
  }
  chipRow_->setSelected(planChip(chosen));
  const auto load = shownLoad();
  const int count = static_cast<int>(plan->containers().size());
  // Without a container the default figures are all zero, so the cards read 0 instead of keeping
  // the former values.
  const LoadFigures figures = load ? loadFigures(*load) : LoadFigures{};

  cards_[0]->setLabel(fromUtf8(views::containerCountLabel(comparison)),
                      fromUtf8(views::containerCountUnit(comparison)));
  cards_[0]->setValue(QString::number(count));
  // The first card's third line says what the mode did with the job; the
  // container's name is on the pager and its chip as well.
  // The freight leads it where it is known: the fleet's in multiCargo, the
  // shown alternative's when comparing, unless a mode note needs the room
  // (each alternative's freight is on its chip then).
  const QString firstNote = !modeNote_.isEmpty() ? modeNote_
                            : load              ? fromUtf8(load->container().name())
                                                : QString();
  const double freight = !comparison          ? views::planFreight(*plan)
                         : modeNote_.isEmpty() && load ? views::loadFreight(*load)
                                                       : 0;
  const std::string freightText = views::freightText(freight);
  cards_[0]->setNote(freightText.empty() ? firstNote
                                         : fromUtf8(freightText) + QStringLiteral(" · ") + firstNote,
                     Meaning::muted);
  // Pieces, utilisation and weight describe the shown container, not the whole plan.
  cards_[1]->setValue(QString::number(load ? load->placed().size() : 0));
  cards_[1]->setNote(
      load && !load->unplaced().empty() ? fromUtf8(leftOverText(figures.leftOver)) : QString(),
      Meaning::error);
  // Unlike the cards, this looks through all containers of the plan, so the suggestion does not
  // come and go while paging.
  deepSuggestion_->setVisible(suggestsDeep_ && leavesCargoForRoom(*plan));
  cards_[2]->setValue(fromUtf8(fixedText(figures.utilisation, 1)));
  cards_[3]->setValue(fromUtf8(fixedText(figures.totalWeightKg, 0)));

  pager_->setVisible(count >= 2);
  if (load) {
    pager_->showPosition(std::clamp(containerIndex_, 0, count - 1), count,
                         fromUtf8(load->container().name()), comparison);
  }
  pager_->setOverviewShown(overviewShown());
  // The same limit of two as in overviewShown, so the table has a plan whenever it can be on show.
  fleet_->setPlan(count >= 2 ? shownPlanShared() : nullptr);
  fleet_->setShown(std::clamp(containerIndex_, 0, std::max(0, count - 1)));

  volumeBar_->setVisible(load != nullptr);
  if (load) {
    volumeBar_->setValue(figures.volumeFill(), UsageBar::Tone::primary,
                         fromUtf8(volumeBarText(*load, figures)));
  }
  // Without a payload there is nothing to measure the weight against, so the bar is hidden instead
  // of showing 0 %.
  const bool hasPayload = load && load->container().maxPayloadKg() > 0;
  weightBar_->setVisible(hasPayload);
  if (hasPayload) {
    weightBar_->setValue(figures.weightFill(),
                         figures.overweight ? UsageBar::Tone::error : UsageBar::Tone::ok,
                         fromUtf8(weightBarText(*load, figures)));
  }
  balance_->setVisible(load != nullptr);
  balance_->setLoad(load);
  // The button is found by the object name ResultActions gives it. A step table covers one
  // container, so it needs a load to export.
  if (QWidget* stepButton =
          actions_->findChild<QWidget*>(QStringLiteral("exportStepTableButton"))) {
    stepButton->setEnabled(load != nullptr);
  }
  refreshView();
}

// Hands the load only to the view about to be shown; a hidden view may keep an earlier one until
// its turn. Every change of selection or mode must therefore end here.
void ResultPanel::refreshView() {
  const auto load = shownLoad();
  if (!load) {
    // A plan without containers: the item list's empty state says it all.
    itemList_->setLoad(nullptr);
    views_->setCurrentWidget(itemList_);
    return;
  }
  // Comes before the mode switch and leaves viewMode_ as it is, so closing the overview returns to
  // the view used before.
  if (overviewShown()) {
    views_->setCurrentWidget(fleet_);
    return;
  }
  switch (viewMode_) {
    case ViewMode::view3d:
      view3d_->setLoad(load);
      views_->setCurrentWidget(view3d_);
      break;
    case ViewMode::list:
      itemList_->setLoad(load);
      views_->setCurrentWidget(itemList_);
      break;
    case ViewMode::steps:
      stepsView_->setLoad(load);
      views_->setCurrentWidget(stepsView_);
      break;
  }
}

// Runs on the UI thread and only prepares a job: whatever depends on the selection or on a widget
// is read now, and the job captures the results. Changing the plan or container afterwards does
// not alter a running export.
void ResultPanel::exportNow(int which) {
  if (plans_.empty()) return;
  // The io thread gets shared ownership of what it writes, never a reference
  // into the panel.
  const std::shared_ptr<const PackingPlan> plan = plans_[static_cast<std::size_t>(
      std::clamp(planIndex_, 0, static_cast<int>(plans_.size()) - 1))];
  const std::shared_ptr<const storage::DataFolder> folder = folder_;
  ExportJob job;
  switch (which) {
    case packingList: {
      // The comparison modes' containers are alternatives: each gets its own
      // totals, never one sum over them.
      const auto containers = comparing() ? exports::PlanContainers::alternatives
                                          : exports::PlanContainers::fleet;
      job = [folder, plan, containers] {
        return exports::exportPackingList(*folder, *plan, containers);
      };
      break;
    }
    case packingListXlsx:
      job = [folder, plan] { return exports::exportPackingListXlsx(*folder, *plan); };
      break;
    case stepTable: {
      // The step table covers the shown container alone, while the other exports take the whole
      // chosen plan.
      const auto load = shownLoad();
      if (!load) return;
      job = [folder, load] { return exports::exportStepTable(*folder, *load); };
      break;
    }
    case reportPdf: {
      // Painted on the io thread: a report of many steps takes a while.
      const auto input = std::make_shared<const report::ReportInput>(reportInput());
      job = [folder, input] {
        return exports::exportBytes(*folder, report::kReportPrefix, "pdf", report::kReportDone,
                                    [&] { return report::reportPdf(*input); });
      };
      break;
    }
    default:
      job = [folder, plan] { return exports::exportPlanFile(*folder, *plan); };
      break;
  }
  runExport(this, io_, std::move(job), open_);
}

// Copies the plan into the input, so the result stays valid without the panel. The mode is empty
// for an opened plan.
report::ReportInput ResultPanel::reportInput() const {
  report::ReportInput input;
  if (const PackingPlan* plan = shownPlan()) input.plan = *plan;
  input.mode = planMode_;
  input.paper = report::defaultPaper();
  input.finerSteps = stepsView_->finerSteps();
  return input;
}

void ResultPanel::printNow() {
  if (plans_.empty()) return;
  const auto input = std::make_shared<const report::ReportInput>(reportInput());
  std::shared_ptr<QPrinter> printer = report::choosePrinter(this, *input);
  // No printer means the choice was given up, so nothing is printed or reported.
  if (!printer) return;
  // A long report would hold the window for a while: it is painted on the
  // io thread, which owns the printer from here on.
  QPointer<ResultPanel> guard(this);
  // The task is passed as a std::function, which must be copyable; the printer is therefore held
  // by a shared pointer.
  io_.post([guard, printer, input] {
    const bool printed = report::paintReport(*printer, *input);
    // Posted to the application object, which does not depend on the panel still being there when
    // a long print ends.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, printed] {
          // Checked back on the UI thread, where widgets are destroyed, so the panel cannot vanish
          // between the check and its use. A panel that is gone or hidden shows no message.
          if (!guard || !guard->isVisible()) return;
          SnackMessage message;
          message.text =
              QString::fromUtf8(printed ? report::kPrintDone : report::kPrintFailed);
          SnackBarHost::of(guard)->show(std::move(message));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace boxvane::screens
