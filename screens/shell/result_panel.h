#pragma once
// The shown result: one plan of the last run (chips choose among the plan and
// its alternatives), one container of it (the pager), its summary, the view
// of the chosen mode, the usage bars and the exports. It only reads plans.

#include <array>
#include <memory>
#include <vector>

#include <QWidget>

#include "model/packing_plan.h"
#include "report/report_content.h"
#include "screens/shell/export_runner.h"
#include "screens/shell/result_actions.h"
#include "storage/files.h"
#include "store/executor.h"

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace boxvane::views {
class LoadView3D;
class StepsView;
class WeightBalanceView;
}  // namespace boxvane::views

namespace boxvane::screens {

class ChipStrip;
class ChoiceChip;
class ContainerPager;
class FleetTable;
class ItemList;
class SummaryCard;
class UsageBar;

class ResultPanel : public QWidget {
  Q_OBJECT

 public:
  // Exports write into `folder` on `io`, which outlives the panel.
  ResultPanel(std::shared_ptr<const storage::DataFolder> folder, store::Executor& io,
              QWidget* parent = nullptr);

  // Called by the host on every rebuild. A plan equal to the one on show
  // keeps the panel's choices; a different one starts again at its first
  // plan and container, keeping the view mode.
  void setInputs(const PackingPlan& plan, const std::vector<PackingPlan>& alternatives);
  void setFileOpener(FileOpener open) { open_ = std::move(open); }
  // Whether a plan that leaves cargo out for "空间不足" suggests computing
  // level 4 (it does not when it was computed at that level).
  void setSuggestsDeepLevel(bool suggests);
  // The mode of the job in force; a plan taken by setInputs keeps the mode
  // set before it, for its report.
  void setJobMode(PackingMode mode) { pendingMode_ = mode; }
  // The next plan taken by setInputs was opened from a file: it has no mode
  // (its report says so), and it compares types when its containers do.
  void setOpenedPlan(bool opened) { pendingOpened_ = opened; }
  // What the mode did with the job, shown as the first summary card's note;
  // empty shows the container's name there instead.
  void setModeNote(const QString& note);
  // The plan's containers are alternatives of one type each, chosen by chip.
  bool comparing() const;
  std::optional<PackingMode> planMode() const { return planMode_; }

  int planIndex() const { return planIndex_; }
  int containerIndex() const { return containerIndex_; }
  ViewMode viewMode() const { return viewMode_; }
  int planCount() const { return static_cast<int>(plans_.size()); }

  void choosePlan(int index);
  void showContainer(int index);
  void setViewMode(ViewMode mode);
  // The fleet overview in place of the mode's view; it only shows while the
  // shown plan has two or more containers. Choosing a container in it, or a
  // view mode, shows the mode's view again.
  void showOverview(bool shown);
  bool overviewShown() const;

  // Room between the view card's outline and the view it holds.
  static constexpr int kViewInset = 4;
  // The 3D picture never gets shorter than this: below it the load is too
  // small to read. Where the window is shorter, the result scrolls instead.
  static constexpr int kLeastViewHeight = 300;

  SummaryCard* summaryCard(int index) const { return cards_[static_cast<std::size_t>(index)]; }
  ChoiceChip* planChip(int index) const;
  ChipStrip* chipRow() const { return chipRow_; }
  ContainerPager* pager() const { return pager_; }
  UsageBar* volumeBar() const { return volumeBar_; }
  UsageBar* weightBar() const { return weightBar_; }
  views::WeightBalanceView* balanceView() const { return balance_; }
  ItemList* itemList() const { return itemList_; }
  FleetTable* fleetTable() const { return fleet_; }
  views::LoadView3D* loadView() const { return view3d_; }
  views::StepsView* stepsView() const { return stepsView_; }
  ResultActions* actions() const { return actions_; }

 private:
  const PackingPlan* shownPlan() const;
  std::shared_ptr<const PackingPlan> shownPlanShared() const;
  std::shared_ptr<const ContainerLoad> shownLoad() const;
  void rebuildChips();
  void refresh();
  void refreshView();
  void exportNow(int which);
  void printNow();
  report::ReportInput reportInput() const;

  std::shared_ptr<const storage::DataFolder> folder_;
  store::Executor& io_;
  FileOpener open_;
  std::optional<PackingMode> pendingMode_;
  std::optional<PackingMode> planMode_;
  bool pendingOpened_ = false;
  bool opened_ = false;
  QString modeNote_;

  std::vector<std::shared_ptr<const PackingPlan>> plans_;
  int planIndex_ = 0;
  int containerIndex_ = 0;
  ViewMode viewMode_ = ViewMode::view3d;
  bool overview_ = false;

  std::array<SummaryCard*, 4> cards_{};
  QLabel* deepSuggestion_;
  bool suggestsDeep_ = false;
  ChipStrip* chipRow_;
  std::vector<ChoiceChip*> chips_;
  ContainerPager* pager_;
  QStackedLayout* views_;
  views::LoadView3D* view3d_;
  ItemList* itemList_;
  views::StepsView* stepsView_;
  FleetTable* fleet_;
  UsageBar* volumeBar_;
  UsageBar* weightBar_;
  views::WeightBalanceView* balance_;
  ResultActions* actions_;
};

}  // namespace boxvane::screens
