// The fleet overview of the result panel: one row per container of the shown
// plan, a click on a row shows that container, and no table for a plan of
// one container.

#include <QApplication>
#include <QHeaderView>
#include <QStackedLayout>
#include <QTest>
#include <QTreeView>

#include "screens/shell/container_pager.h"
#include "screens/shell/fleet_model.h"
#include "screens/shell/fleet_table.h"
#include "screens/shell/item_list.h"
#include "screens/shell/result_panel.h"
#include "screens/shell/summary_card.h"
#include "screens/widgets/chip.h"
#include "screens/widgets/theme.h"
#include "tests/ui/shell/shell_fixtures.h"
#include "views/load_view_3d.h"

using namespace boxvane;
using namespace boxvane::screens;
using namespace boxvane::screens::testing;

namespace {

// Box i of a load: a 1 m cube of `kg` kilograms, side by side along x.
std::vector<BoxAt> cubes(int count, double kg) {
  std::vector<BoxAt> boxes;
  for (int i = 0; i < count; ++i) {
    boxes.push_back({"box_a", "纸箱", 1000.0 * i, 0, 0, 1000, 1000, 1000, kg, i + 1});
  }
  return boxes;
}

// Four containers of 10 m³ each (10 × 1 × 1 m):
//   1 "甲"  payload 1000 kg, 5 cubes of 100 kg  -> 50.0 %, 500 kg, 50.0 %
//   2 "乙"  payload    0 kg, 2 cubes of 300 kg  -> 20.0 %, 600 kg, no payload
//   3 "丙"  payload  500 kg, 8 cubes of 100 kg  -> 80.0 %, 800 kg, 160.0 % (overweight)
//   4 "丁"  payload 1000 kg, no cubes, 3 left   ->  0.0 %,   0 kg,   0.0 %
PackingPlan fourContainers() {
  return plan("四柜",
              {load(container("甲", 10000, 1000, 1000, 1000), cubes(5, 100)),
               load(container("乙", 10000, 1000, 1000, 0), cubes(2, 300)),
               load(container("丙", 10000, 1000, 1000, 500), cubes(8, 100)),
               load(container("丁", 10000, 1000, 1000, 1000), {},
                    {UnplacedEntry("box_a", "纸箱", 3, 3, "空间不足")})});
}

struct PanelFixture {
  ShellStore s;
  ResultPanel panel;

  PanelFixture() : panel(s.files.folder, s.io) {
    panel.setFileOpener([](const std::string&) {});
    panel.resize(900, 700);
    panel.show();
  }

  FleetTable* table() const { return panel.fleetTable(); }
  // Clicks the table's row `row` (as sorted on screen) in the middle.
  void clickRow(int row) const {
    QTreeView* view = table()->view();
    const QRect cell = view->visualRect(view->model()->index(row, FleetModel::volume));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  }
  bool tableOnShow() const { return table()->isVisible(); }
};

}  // namespace

class FleetOverviewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { applyTheme(*qApp, false); }

  void rowsGiveEachContainersFigures() {
    PanelFixture f;
    f.panel.setInputs(fourContainers(), {});
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    QTest::mouseClick(f.panel.pager()->overviewButton(), Qt::LeftButton);
    QVERIFY(f.panel.overviewShown());
    QVERIFY(f.tableOnShow());
    QVERIFY(f.panel.pager()->overviewButton()->isChecked());

    const QStringList headers{"集装箱", "件数", "体积利用率", "重量 (kg)", "载重利用率"};
    FleetModel* model = f.table()->model();
    for (int c = 0; c < headers.size(); ++c) {
      QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
    }
    const QStringList rows[] = {
        {"1 · 甲", "5", "50.0%", "500", "50.0%"},
        {"2 · 乙", "2", "20.0%", "600", "—"},
        {"3 · 丙", "8", "80.0%", "800", "160.0%"},
        {"4 · 丁", "0", "0.0%", "0", "0.0%"},
    };
    QCOMPARE(f.table()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < headers.size(); ++c) {
        QCOMPARE(f.table()->cell(r, c), rows[r][c]);
      }
    }
    // The overweight container's payload ratio is in the error colour, and
    // what is left in a container shows on its count.
    const QModelIndex overweight = model->index(2, FleetModel::payload);
    QCOMPARE(model->data(overweight, Qt::ForegroundRole).value<QBrush>().color(),
             lightColours().error);
    QVERIFY(!model->data(model->index(0, FleetModel::payload), Qt::ForegroundRole).isValid());
    QCOMPARE(model->data(model->index(3, FleetModel::boxes), Qt::ToolTipRole).toString(),
             QStringLiteral("本柜余 3 件"));
  }

  // A click on a row shows that container in the mode's view: the 3D view
  // or the item list, with the summary, the pager and the row in step.
  void clickingARowShowsThatContainer() {
    for (const ViewMode mode : {ViewMode::view3d, ViewMode::list}) {
      PanelFixture f;
      f.panel.setInputs(fourContainers(), {});
      QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
      f.panel.setViewMode(mode);
      f.panel.showOverview(true);
      QCOMPARE(f.table()->view()->currentIndex().row(), 0);
      f.clickRow(2);
      QCOMPARE(f.panel.containerIndex(), 2);
      QVERIFY(!f.panel.overviewShown());
      QVERIFY(!f.tableOnShow());
      QVERIFY(!f.panel.pager()->overviewButton()->isChecked());
      QCOMPARE(f.panel.viewMode(), mode);
      QCOMPARE(f.panel.pager()->text(), QStringLiteral("第 3 / 4 柜 · 丙"));
      QCOMPARE(f.panel.summaryCard(1)->value(), QStringLiteral("8"));
      if (mode == ViewMode::view3d) {
        QVERIFY(f.panel.loadView()->isVisible());
        QCOMPARE(f.panel.loadView()->load()->container().name(), std::string("丙"));
      } else {
        QVERIFY(f.panel.itemList()->isVisible());
        QCOMPARE(f.panel.itemList()->rowCount(), 8);
      }
      // Back in the table, the shown container's row is the chosen one.
      f.panel.showOverview(true);
      QCOMPARE(f.table()->view()->currentIndex().row(), 2);
      QVERIFY(f.table()->view()->selectionModel()->isRowSelected(2, {}));
      // Enter on a row shows it too.
      f.table()->view()->setFocus();
      f.table()->view()->setCurrentIndex(f.table()->view()->model()->index(1, 0));
      QTest::keyClick(f.table()->view(), Qt::Key_Return);
      QCOMPARE(f.panel.containerIndex(), 1);
      QVERIFY(!f.panel.overviewShown());
    }
  }

  // Sorted by a column, a row still shows its own container.
  void sortedRowsShowTheirOwnContainer() {
    PanelFixture f;
    f.panel.setInputs(fourContainers(), {});
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    f.panel.showOverview(true);
    f.table()->view()->sortByColumn(FleetModel::volume, Qt::DescendingOrder);
    const QStringList byVolume{"3 · 丙", "1 · 甲", "2 · 乙", "4 · 丁"};
    for (int r = 0; r < 4; ++r) QCOMPARE(f.table()->cell(r, FleetModel::container), byVolume[r]);
    // The payload column puts "—" (no payload) below every ratio.
    f.table()->view()->sortByColumn(FleetModel::payload, Qt::AscendingOrder);
    QCOMPARE(f.table()->cell(0, FleetModel::container), QStringLiteral("2 · 乙"));
    f.table()->view()->sortByColumn(FleetModel::volume, Qt::DescendingOrder);
    f.clickRow(1);
    QCOMPARE(f.panel.containerIndex(), 0);
    QCOMPARE(f.panel.pager()->text(), QStringLiteral("第 1 / 4 柜 · 甲"));
    // Paging moves the chosen row along, wherever it sits.
    f.panel.showContainer(2);
    f.panel.showOverview(true);
    QCOMPARE(f.table()->containerAt(f.table()->view()->currentIndex().row()), 2);
  }

  void choosingAViewModeLeavesTheTable() {
    PanelFixture f;
    f.panel.setInputs(fourContainers(), {});
    f.panel.showOverview(true);
    QVERIFY(f.panel.overviewShown());
    f.panel.setViewMode(ViewMode::steps);
    QVERIFY(!f.panel.overviewShown());
    QVERIFY(!f.panel.pager()->overviewButton()->isChecked());
    // The toggle closes it as well.
    f.panel.showOverview(true);
    QTest::mouseClick(f.panel.pager()->overviewButton(), Qt::LeftButton);
    QVERIFY(!f.panel.overviewShown());
  }

  // The table reads the shown plan: another plan, or another of the plans
  // offered, gives its own rows; one container gives no table at all.
  void theTableFollowsTheShownPlan() {
    PanelFixture f;
    f.panel.setInputs(fourContainers(), {plan("两柜", {simpleLoad("A", 1), simpleLoad("B", 2)}),
                                         plan("一柜", {simpleLoad("C", 3)})});
    f.panel.showOverview(true);
    QCOMPARE(f.table()->rowCount(), 4);
    f.panel.choosePlan(1);
    QVERIFY(f.panel.overviewShown());
    QCOMPARE(f.table()->rowCount(), 2);
    QCOMPARE(f.table()->cell(1, FleetModel::container), QStringLiteral("2 · B"));
    f.panel.choosePlan(2);
    QVERIFY(!f.panel.overviewShown());
    QVERIFY(!f.tableOnShow());
    QVERIFY(!f.panel.pager()->isVisible());
    QVERIFY(f.panel.loadView()->isVisible());

    PanelFixture single;
    single.panel.setInputs(plan("单柜", {simpleLoad("A", 1)}), {});
    single.panel.showOverview(true);
    QVERIFY(!single.panel.overviewShown());
    QVERIFY(!single.tableOnShow());
    QVERIFY(!single.panel.pager()->overviewButton()->isVisible());
    QVERIFY(single.panel.loadView()->isVisible());

    // A new plan of the store replaces the rows (no stale copy).
    f.panel.setInputs(plan("新方案", {simpleLoad("X", 1), simpleLoad("Y", 1), simpleLoad("Z", 1)}),
                      {});
    f.panel.showOverview(true);
    QCOMPARE(f.table()->rowCount(), 3);
    QCOMPARE(f.table()->cell(2, FleetModel::container), QStringLiteral("3 · Z"));
  }
};

QTEST_MAIN(FleetOverviewTest)
#include "fleet_overview_test.moc"
