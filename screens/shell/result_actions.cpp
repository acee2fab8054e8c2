/*
 * Builds a wrapping row of controls and turns the choices made in it into signals, without
 * touching a plan or a file itself. ResultPanel connects those signals to its view switching,
 * exporting and printing, and calls setViewMode in return so that the selector follows the mode in
 * force. The report and print actions share one drop-down button, which addReportMenu appends
 * last.
 */
#include "screens/shell/result_actions.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "screens/widgets/buttons.h"
#include "screens/widgets/flow_layout.h"
#include "screens/widgets/segmented_buttons.h"

namespace boxvane::screens {

ResultActions::ResultActions(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("resultActions"));
  auto* flow = new FlowLayout(this, 8, true);
  modes_ = new SegmentedButtons(
      {QStringLiteral("3D"), QStringLiteral("清单"), QStringLiteral("步骤")}, this);
  modes_->setObjectName(QStringLiteral("viewModeSelector"));
  flow->addWidget(modes_);
  // The segment index is cast straight to ViewMode, so the labels above must stand in the order of
  // the enum: index 1 is both "清单" and ViewMode::list.
  connect(modes_, &SegmentedButtons::chosen, this,
          [this](int index) { emit viewModeChosen(static_cast<ViewMode>(index)); });

  const struct {
    const char* name;
    const char* text;
    void (ResultActions::*signal)();
  } buttons[] = {
      {"exportPackingListButton", "装箱单 CSV", &ResultActions::exportPackingList},
      {"exportPackingListXlsxButton", "装箱单 Excel", &ResultActions::exportPackingListXlsx},
      {"exportStepTableButton", "步骤 CSV", &ResultActions::exportStepTable},
      {"exportPlanFileButton", "保存方案", &ResultActions::exportPlanFile},
  };
  for (const auto& b : buttons) {
    QPushButton* button = outlinedButton(QString::fromUtf8(b.text), this);
    // ResultPanel::refresh looks up exportStepTableButton by this name to enable or disable it, so
    // a rename here has to be made there too.
    button->setObjectName(QString::fromLatin1(b.name));
    flow->addWidget(button);
    connect(button, &QPushButton::clicked, this, b.signal);
  }
  addReportMenu(flow);
}

void ResultActions::addReportMenu(FlowLayout* flow) {
  // One button for the two report actions keeps the row to one line in a
  // window of 900 pixels.
  QPushButton* button = outlinedButton(QStringLiteral("报告"), this);
  button->setObjectName(QStringLiteral("reportMenuButton"));
  auto* menu = new QMenu(button);
  menu->setObjectName(QStringLiteral("reportMenu"));
  QAction* exportPdf = menu->addAction(QStringLiteral("导出报告 PDF"));
  exportPdf->setObjectName(QStringLiteral("exportReportAction"));
  connect(exportPdf, &QAction::triggered, this, &ResultActions::exportReport);
  QAction* print = menu->addAction(QStringLiteral("打印…"));
  print->setObjectName(QStringLiteral("printReportAction"));
  connect(print, &QAction::triggered, this, &ResultActions::printReport);
  // setMenu takes no ownership; the menu goes away with the button because the button is its
  // parent.
  button->setMenu(menu);
  flow->addWidget(button);
}

void ResultActions::setViewMode(ViewMode mode) { modes_->setSelected(static_cast<int>(mode)); }

}  // namespace boxvane::screens
