#pragma once
// The action row under the result: the view-mode selector "3D" / "清单" /
// "步骤", the export buttons and printing, centred and wrapping.

#include <QWidget>

class QPushButton;

namespace boxvane::screens {

class FlowLayout;
class SegmentedButtons;

enum class ViewMode { view3d = 0, list = 1, steps = 2 };

class ResultActions : public QWidget {
  Q_OBJECT

 public:
  explicit ResultActions(QWidget* parent = nullptr);

  void setViewMode(ViewMode mode);
  SegmentedButtons* modeSelector() const { return modes_; }

 signals:
  void viewModeChosen(ViewMode mode);
  void exportPackingList();
  void exportPackingListXlsx();
  void exportStepTable();
  void exportPlanFile();
  void exportReport();
  void printReport();

 private:
  void addReportMenu(FlowLayout* flow);

  SegmentedButtons* modes_;
};

}  // namespace boxvane::screens
