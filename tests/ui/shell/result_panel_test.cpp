// The result panel over fixture plans: summary, plan chips, pager, bars, the
// item list, view modes and the exports.

#include "screens/shell/result_panel.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "screens/shell/container_pager.h"
#include <QStyle>

#include "model/number_text.h"
#include "screens/shell/item_list.h"
#include "screens/shell/result_area.h"
#include "screens/shell/result_figures.h"
#include "screens/shell/summary_card.h"
#include "screens/shell/usage_bar.h"
#include "screens/shell/chip_strip.h"
#include "screens/widgets/chip.h"
#include "screens/widgets/segmented_buttons.h"
#include "screens/widgets/modal_seam.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"
#include "tests/ui/shell/shell_fixtures.h"
#include "views/load_view_3d.h"
#include "views/steps_view.h"
#include "views/weight_balance_view.h"

using namespace boxvane;
using namespace boxvane::screens;
using namespace boxvane::screens::testing;

namespace {

// Feeds hand-made plans to a ResultPanel, works it through its calls and its buttons, and reads
// back texts, visibility, geometry and the exported files. PanelFixture ties the panel to a
// store's folder and executor and records the paths it is asked to open, so an export can be
// followed from the click through the file to the snack bar and its "打开" button. A test that
// depends on the job's mode sets it before the plan, because the panel takes the mode over
// together with a new plan. The closing test puts a ResultArea over the store and follows it from
// empty through busy to a plan.
const ContainerSpec k40hq = container("40尺高柜", 12032, 2352, 2698, 26500);

// Three containers; the second leaves 5 boxes unloaded.
PackingPlan threeContainerPlan(int second = 0) {
  // The second container lists its boxes out of loading order and with fractional positions, which
  // the item list test relies on. Its unloaded cargo is 3 + 2 = 5, for two different reasons.
  // Another value of `second` makes the panel treat the result as a new plan; the same value
  // counts as the same plan again.
  return plan("多柜方案",
              {simpleLoad("一号柜", 4),
               load(container("二号柜", 5898, 2352, 2393, 28000),
                    {{"box_b", "B 箱", 0, 0, 0, 600, 400, 400, 18, 2, 1, OrientationId::C},
                     {"box_a", "A 箱", 1200.9, 400.5, 0.7, 600, 400, 400, 18, 1, 0}},
                    {UnplacedEntry("box_a", "A 箱", 10, 3, "空间不足"),
                     UnplacedEntry("box_b", "B 箱", 4, 2, "尺寸超出集装箱")}),
               simpleLoad("三号柜", 1)},
              second);
}

// Member order matters: the panel is built last from the store's folder and executor, and
// destroyed first. The opener writes into `opened` through `this`, so the fixture has to stay
// where it was built.
struct PanelFixture {
  ShellStore s;
  std::vector<std::string> opened;
  ResultPanel panel;

  // Shows the panel at once, because a child of a hidden window reports isVisible() as false and
  // the visibility checks would mean nothing.
  PanelFixture() : panel(s.files.folder, s.io) {
    panel.setFileOpener([this](const std::string& path) { opened.push_back(path); });
    panel.resize(900, 700);
    panel.show();
  }
};

}  // namespace

class ResultPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // The colour checks compare with lightColours(), so the theme is fixed before the first panel is
  // made.
  void initTestCase() { applyTheme(*qApp, false); }

  // The first card counts the containers of the plan and names the shown one; the others follow
  // the shown container. For the second container that means 2 boxes, 3 + 2 = 5 left over and 2 ×
  // 18 = 36 kg.
  void summaryShowsTheShownContainer() {
    PanelFixture f;
    f.panel.setInputs(threeContainerPlan(), {});
    QCOMPARE(f.panel.summaryCard(0)->value(), QStringLiteral("3"));
    QCOMPARE(f.panel.summaryCard(0)->note(), QStringLiteral("一号柜"));
    QCOMPARE(f.panel.summaryCard(1)->value(), QStringLiteral("4"));
    // With nothing left over, the note line is hidden.
    QVERIFY(!f.panel.summaryCard(1)->noteShown());
    f.panel.showContainer(1);
    QCOMPARE(f.panel.summaryCard(1)->value(), QStringLiteral("2"));
    QVERIFY(f.panel.summaryCard(1)->noteShown());
    QCOMPARE(f.panel.summaryCard(1)->note(), QStringLiteral("本柜余 5 件"));
    QCOMPARE(f.panel.summaryCard(3)->value(), QStringLiteral("36"));
  }

  // Many plans scroll sideways; the scroll bar sits under the chips, never
  // over them, and takes no room when everything fits.
  void planChipsAreNeverCoveredByTheirScrollBar() {
    const struct {
      int plans;
      int width;
      bool overflows;
    } cases[] = {{3, 900, false}, {17, 900, true}, {6, 420, true}};
    for (const auto& c : cases) {
      PanelFixture f;
      f.panel.resize(c.width, 700);
      std::vector<PackingPlan> alternatives;
      // Starts at 1 because the main plan takes the first chip: 17 plans are one main plan and 16
      // alternatives.
      for (int i = 1; i < c.plans; ++i) {
        alternatives.push_back(plan("备选方案 " + std::to_string(i) + " · 40尺高柜",
                                    {simpleLoad("B", i)}));
      }
      f.panel.setInputs(threeContainerPlan(), alternatives);
      // Overflow and chip positions are settled by the layout, so they are read after the window
      // is exposed and pending events have run.
      QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
      QApplication::processEvents();
      ChipStrip* row = f.panel.chipRow();
      QCOMPARE(row->overflows(), c.overflows);
      QCOMPARE(row->horizontalScrollBar()->isVisible(), c.overflows);
      // The viewport's height leaves out the scroll bar, so a chip that ends within it cannot lie
      // under the bar.
      const int chipsBottom = row->viewport()->height();
      for (int i = 0; i < c.plans; ++i) {
        ChoiceChip* chip = f.panel.planChip(i);
        // Maps the chip's lower edge into the viewport, so that both numbers are in the same
        // coordinates.
        const int bottom = chip->mapTo(row->viewport(), QPoint(0, chip->height())).y();
        QVERIFY2(bottom <= chipsBottom, qPrintable(QStringLiteral("chip %1: %2 > %3")
                                                        .arg(i).arg(bottom).arg(chipsBottom)));
      }
      // When everything fits, the row is exactly as high as its content, with no strip kept free
      // for a scroll bar.
      if (!c.overflows) QCOMPARE(row->height(), row->widget()->sizeHint().height());
    }
  }

  // A single plan needs no choice, so its chip row stays hidden although planCount is 1. With
  // alternatives the main plan comes first and starts checked.
  void chipsOnlyWithAlternatives() {
    PanelFixture f;
    f.panel.setInputs(plan("单柜", {simpleLoad("A", 1)}), {});
    QVERIFY(!f.panel.chipRow()->isVisible());
    QCOMPARE(f.panel.planCount(), 1);

    PanelFixture g;
    g.panel.setInputs(threeContainerPlan(),
                      {plan("备选一", {simpleLoad("B", 2)}), plan("备选二", {simpleLoad("C", 3)})});
    QVERIFY(g.panel.chipRow()->isVisible());
    QCOMPARE(g.panel.planCount(), 3);
    const QStringList names{"多柜方案", "备选一", "备选二"};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(g.panel.planChip(i)->text(), names[i]);
      QCOMPARE(g.panel.planChip(i)->isChecked(), i == 0);
    }
    // Moves away from the first container beforehand, so that index 0 after the click proves that
    // choosing a plan starts at its first container.
    g.panel.showContainer(2);
    QTest::mouseClick(g.panel.planChip(2), Qt::LeftButton);
    QCOMPARE(g.panel.planIndex(), 2);
    QCOMPARE(g.panel.containerIndex(), 0);
    QVERIFY(g.panel.planChip(2)->isChecked());
    QVERIFY(!g.panel.planChip(0)->isChecked());
    QCOMPARE(g.panel.summaryCard(1)->value(), QStringLiteral("3"));
  }

  // In the three comparison modes the containers of one plan are rival choices; in multiCargo they
  // are shipped together. The count is 3 either way, but label, unit, pager text and chips differ.
  void comparisonModesShowAlternativesNotAFleet() {
    const struct {
      PackingMode mode;
      bool comparison;
    } cases[] = {{PackingMode::singleCargo, true},
                 {PackingMode::volumeRatio, true},
                 {PackingMode::maxLoad, true},
                 {PackingMode::multiCargo, false}};
    for (const auto& c : cases) {
      // Copies the name with its explicit length; QByteArray adds the terminating zero that the
      // failure message needs.
      const QByteArray name(memberName(c.mode).data(), int(memberName(c.mode).size()));
      PanelFixture f;
      // Has to come before setInputs: a mode set later would not apply to a plan already shown.
      f.panel.setJobMode(c.mode);
      f.panel.setInputs(threeContainerPlan(), {});
      QVERIFY2(f.panel.comparing() == c.comparison, name.constData());
      SummaryCard* count = f.panel.summaryCard(0);
      QCOMPARE(count->value(), QStringLiteral("3"));
      QCOMPARE(count->label(), c.comparison ? QStringLiteral("可选柜型") : QStringLiteral("用柜"));
      QCOMPARE(count->unit(), c.comparison ? QStringLiteral("种") : QStringLiteral("个"));
      f.panel.showContainer(1);
      QCOMPARE(f.panel.pager()->text(), c.comparison ? QStringLiteral("方案 2 / 3 · 二号柜")
                                                     : QStringLiteral("第 2 / 3 柜 · 二号柜"));
      QCOMPARE(f.panel.chipRow()->isVisible(), c.comparison);
      // multiCargo has one plan here and no chips, so the chip checks below do not apply.
      if (!c.comparison) continue;
      // One chip per alternative type, with its utilisation; a click shows it.
      for (int i = 0; i < 3; ++i) {
        const ContainerLoad& load = threeContainerPlan().containers()[std::size_t(i)];
        QCOMPARE(f.panel.planChip(i)->text(),
                 QString::fromStdString(load.container().name() + " · " +
                                        fixedText(loadFigures(load).utilisation, 1) + "%"));
        // Chip 1 is checked because showContainer(1) ran above: the chips follow the container
        // however it was chosen.
        QCOMPARE(f.panel.planChip(i)->isChecked(), i == 1);
      }
      // Here a chip stands for a container, so the click moves containerIndex to 2 and leaves
      // planIndex at 0. With alternative plans it is the other way round.
      QTest::mouseClick(f.panel.planChip(2), Qt::LeftButton);
      QCOMPARE(f.panel.containerIndex(), 2);
      QCOMPARE(f.panel.planIndex(), 0);
      QVERIFY(f.panel.planChip(2)->isChecked());
      QCOMPARE(f.panel.pager()->text(), QStringLiteral("方案 3 / 3 · 三号柜"));
    }
  }

  // The mode note replaces the container's name while it is set, and an empty string brings the
  // name back. Both take effect on the plan already shown.
  void theModeNoteTakesTheFirstCardsThirdLine() {
    PanelFixture f;
    f.panel.setJobMode(PackingMode::singleCargo);
    f.panel.setInputs(threeContainerPlan(), {});
    QCOMPARE(f.panel.summaryCard(0)->note(), QStringLiteral("一号柜"));
    f.panel.setModeNote(QStringLiteral("只计算第一种货物：A 箱"));
    QCOMPARE(f.panel.summaryCard(0)->note(), QStringLiteral("只计算第一种货物：A 箱"));
    QVERIFY(f.panel.summaryCard(0)->noteShown());
    f.panel.setModeNote(QString());
    QCOMPARE(f.panel.summaryCard(0)->note(), QStringLiteral("一号柜"));
  }

  // A fleet adds up its freight, 4500 + 4500 = 9,000, while a comparison gives each container its
  // own 4,500. Amounts are shown in whole units, 7000.4 as 7,000, and a cost of 0 counts as no
  // price, so the text is left out.
  void freightShowsWhereTheContainersHaveOne() {
    // Builds a new spec from the fields of an unpriced one, with the cost filled in.
    const auto priced = [](const std::string& name, double cost) {
      ContainerSpec::Fields f = container(name, 5898, 2352, 2393, 28000).fields();
      f.freightCost = cost;
      return load(ContainerSpec(f), {}, {});
    };
    PanelFixture fleet;
    fleet.panel.setJobMode(PackingMode::multiCargo);
    fleet.panel.setInputs(plan("方案一", {priced("甲", 4500), priced("乙", 4500)}),
                          {plan("方案二", {priced("丙", 7000.4)}), plan("方案三", {priced("丁", 0)})});
    QCOMPARE(fleet.panel.summaryCard(0)->note(), QStringLiteral("运费 ¥9,000 · 甲"));
    QCOMPARE(fleet.panel.planChip(0)->text(), QStringLiteral("方案一 · 运费 ¥9,000"));
    QCOMPARE(fleet.panel.planChip(1)->text(), QStringLiteral("方案二 · 运费 ¥7,000"));
    QCOMPARE(fleet.panel.planChip(2)->text(), QStringLiteral("方案三"));

    PanelFixture compared;
    compared.panel.setJobMode(PackingMode::maxLoad);
    compared.panel.setInputs(plan("对比", {priced("甲", 4500), priced("乙", 0)}), {});
    QVERIFY(compared.panel.planChip(0)->text().endsWith(QStringLiteral(" · 运费 ¥4,500")));
    QVERIFY(!compared.panel.planChip(1)->text().contains(QStringLiteral("运费")));
    QCOMPARE(compared.panel.summaryCard(0)->note(), QStringLiteral("运费 ¥4,500 · 甲"));
    // The second container has no price, so the note falls back to its name alone.
    compared.panel.showContainer(1);
    QCOMPARE(compared.panel.summaryCard(0)->note(), QStringLiteral("乙"));
    compared.panel.showContainer(0);
    // Returns to the priced container first, so the check shows that the mode note takes
    // precedence over the freight as well.
    compared.panel.setModeNote(QStringLiteral("只计算第一种货物：A 箱"));
    QCOMPARE(compared.panel.summaryCard(0)->note(), QStringLiteral("只计算第一种货物：A 箱"));
  }

  // Guards against a checked style that is wider than the unchecked one, which would shift the
  // neighbouring chips or cut the text.
  void aSelectedChipKeepsItsWidth() {
    PanelFixture f;
    f.panel.setJobMode(PackingMode::maxLoad);
    f.panel.setInputs(threeContainerPlan(), {});
    ChoiceChip* chip = f.panel.planChip(1);
    const int before = chip->sizeHint().width();
    chip->setChecked(true);
    // Takes the style off and applies it again, so that the size hint is measured with the checked
    // look and not with values from before.
    chip->style()->unpolish(chip);
    chip->style()->polish(chip);
    QCOMPARE(chip->sizeHint().width(), before);
    QVERIFY(chip->width() >= chip->fontMetrics().horizontalAdvance(chip->text()));
  }

  // Steps through both ends and the middle: back is disabled on the first container, forward on
  // the last.
  void pagerEnablement() {
    const struct {
      int index;
      bool back;
      bool forward;
      const char* text;
    } cases[] = {
        {0, false, true, "第 1 / 3 柜 · 一号柜"},
        {1, true, true, "第 2 / 3 柜 · 二号柜"},
        {2, true, false, "第 3 / 3 柜 · 三号柜"},
    };
    PanelFixture f;
    f.panel.setInputs(threeContainerPlan(), {});
    ContainerPager* pager = f.panel.pager();
    QVERIFY(pager->isVisible());
    for (const auto& c : cases) {
      f.panel.showContainer(c.index);
      QCOMPARE(pager->backButton()->isEnabled(), c.back);
      QCOMPARE(pager->forwardButton()->isEnabled(), c.forward);
      QCOMPARE(pager->text(), QString::fromUtf8(c.text));
      QCOMPARE(pager->backButton()->toolTip(), QStringLiteral("上一柜"));
      QCOMPARE(pager->forwardButton()->toolTip(), QStringLiteral("下一柜"));
    }
    // The loop left the last container on show, so back leads to index 1 and forward to 2 again.
    QTest::mouseClick(pager->backButton(), Qt::LeftButton);
    QCOMPARE(f.panel.containerIndex(), 1);
    QTest::mouseClick(pager->forwardButton(), Qt::LeftButton);
    QCOMPARE(f.panel.containerIndex(), 2);

    // With one container there is nowhere to page to, and the pager is hidden.
    PanelFixture single;
    single.panel.setInputs(plan("单柜", {simpleLoad("A", 1)}), {});
    QVERIFY(!single.panel.pager()->isVisible());
  }

  // Four boxes of 100 kg weigh 400. A payload of 0 means no limit to draw, so the bar is hidden.
  // 400 of 400 is full but still green, 400 of 300 turns to the error colour with the fill held at
  // 1.0, and 400 of 1000 fills 0.4.
  void weightBarColours() {
    const QColor green = QColor::fromRgba(0xFF43A047);
    const QColor error = lightColours().error;
    const struct {
      double payload;
      double weightEach;  // four boxes
      bool shown;
      QColor colour;
      double fill;
    } cases[] = {
        {0, 100, false, {}, 0},
        {400, 100, true, green, 1.0},
        {300, 100, true, error, 1.0},
        {1000, 100, true, green, 0.4},
    };
    for (const auto& c : cases) {
      std::vector<BoxAt> boxes;
      for (int i = 0; i < 4; ++i) {
        // Sets the boxes end to end, from 0 to 2000 mm along a container of 6000, so they do not
        // overlap.
        boxes.push_back({"a", "A", 500.0 * i, 0, 0, 500, 500, 500, c.weightEach, i + 1});
      }
      PanelFixture f;
      f.panel.setInputs(plan("p", {load(container("C", 6000, 2400, 2400, c.payload), boxes)}), {});
      QCOMPARE(f.panel.weightBar()->isVisible(), c.shown);
      if (!c.shown) continue;
      QCOMPARE(f.panel.weightBar()->barColour(), c.colour);
      QCOMPARE(f.panel.weightBar()->fill(), c.fill);
      QCOMPARE(f.panel.weightBar()->text(),
               QStringLiteral("400 / %1 kg").arg(static_cast<int>(c.payload)));
    }
  }

  // The card and the bar both use the rounded 66.7, so the fill is 0.667 and not 0.6666. The
  // volumes in the text are rounded separately: 6.666 m³ reads 6.67.
  void utilisationIsRoundedBeforeItIsShownOrDrawn() {
    // 6666 of 10000 cubic units: 66.66 %.
    PanelFixture f;
    f.panel.setInputs(plan("p", {load(container("C", 10000, 1000, 1000),
                                      {{"a", "A", 0, 0, 0, 6666, 1000, 1000}})}),
                      {});
    QCOMPARE(f.panel.summaryCard(2)->value(), QStringLiteral("66.7"));
    QCOMPARE(f.panel.volumeBar()->fill(), 0.667);
    QVERIFY(f.panel.volumeBar()->text().startsWith(QStringLiteral("66.7%（6.67 / 10.00 m³）")));
    QCOMPARE(f.panel.volumeBar()->barColour(), lightColours().primary);
  }

  // Cargo left out for "空间不足" suggests level 4 in one muted line, unless
  // the plan came from level 4; cargo too large for the container does not.
  void leftOverForRoomSuggestsTheDeepLevel() {
    // Cargo is left out here too, but for its size, so a deeper search could not place it and no
    // suggestion is due.
    const PackingPlan tooLarge =
        plan("p", {load(k40hq, {}, {UnplacedEntry("box_b", "B 箱", 4, 2, "尺寸超出集装箱")})});
    const struct {
      const char* what;
      PackingPlan plan;
      bool suggests;
      bool shown;
    } cases[] = {
        {"room, levels 1-3", threeContainerPlan(), true, true},
        {"room, level 4", threeContainerPlan(), false, false},
        {"too large only", tooLarge, true, false},
        {"all loaded", plan("单柜", {simpleLoad("A", 1)}), true, false},
    };
    for (const auto& c : cases) {
      PanelFixture f;
      // The first container is on show and has nothing left over; the shortage is in the second.
      // The suggestion therefore has to look at the whole plan, not at the shown container.
      f.panel.setInputs(c.plan, {});
      // Set after the plan, so the line must update on a panel that is already filled.
      f.panel.setSuggestsDeepLevel(c.suggests);
      auto* line = f.panel.findChild<QLabel*>(QStringLiteral("deepLevelSuggestion"));
      // The label exists in every case and is merely hidden, which is why its text can be checked
      // even when it is not shown.
      QVERIFY(line);
      QCOMPARE(line->isVisible(), c.shown);
      QVERIFY2(line->text().contains(QStringLiteral("深度")), c.what);
    }
  }

  // Sizes are in millimetres: 12032 × 2352 × 2698 is about 76.35 thousand million mm³, or 76.35
  // m³. The text function is called directly, without a panel.
  void containerVolumeInCubicMetres() {
    const ContainerLoad empty = load(k40hq, {});
    QCOMPARE(QString::fromStdString(volumeBarText(empty, loadFigures(empty))),
             QStringLiteral("0.0%（0.00 / 76.35 m³）"));
  }

  // A container without boxes is still a valid plan: the bar reads 0.0% and the list shows its
  // empty state in place of rows.
  void anEmptyContainer() {
    PanelFixture f;
    f.panel.setInputs(plan("p", {load(k40hq, {})}), {});
    QCOMPARE(f.panel.volumeBar()->text(), QStringLiteral("0.0%（0.00 / 76.35 m³）"));
    f.panel.setViewMode(ViewMode::list);
    QVERIFY(f.panel.itemList()->emptyShown());
    QVERIFY(f.panel.itemList()->isVisible());
  }

  void itemListRowsAndFooter() {
    PanelFixture f;
    f.panel.setInputs(threeContainerPlan(), {});
    f.panel.showContainer(1);
    // Goes through the mode selector, where segment 1 is the list, so the click and the switch are
    // covered as well.
    QTest::mouseClick(f.panel.actions()->modeSelector()->segment(1), Qt::LeftButton);
    QCOMPARE(f.panel.viewMode(), ViewMode::list);
    ItemList* list = f.panel.itemList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->rowCount(), 2);
    // Sorted by sequence; positions cut to whole millimetres; layer from 1.
    const QStringList first{"1", "A 箱", "1200,400,0", "A", "1"};
    const QStringList second{"2", "B 箱", "0,0,0", "C", "2"};
    // The columns are sequence, name, position, orientation and layer. "B 箱" comes first in the
    // plan but has sequence 2, so it must land in the second row; 1200.9, 400.5 and 0.7 become
    // 1200,400,0.
    for (int column = 0; column < 5; ++column) {
      QCOMPARE(list->cell(0, column), first[column]);
      QCOMPARE(list->cell(1, column), second[column]);
    }
    QVERIFY(list->footerShown());
    QCOMPARE(list->footerText(),
             QStringLiteral("未装入：A 箱 3 件（空间不足）；B 箱 2 件（尺寸超出集装箱）"));
    // The footer belongs to the shown container, and the first one has nothing left out.
    f.panel.showContainer(0);
    QVERIFY(!list->footerShown());
  }

  // Two cargo types carry the same stored colour. The list must still give them different
  // swatches, or the rows could not be matched to their boxes.
  void sharedColoursAreToldApart() {
    PanelFixture f;
    f.panel.setInputs(
        plan("p",
             {load(k40hq, {{"a", "A", 0, 0, 0, 1, 1, 1, 1, 1, 0, OrientationId::A, 0xFF123456},
                           {"b", "B", 1, 0, 0, 1, 1, 1, 1, 2, 0, OrientationId::A, 0xFF123456}})}),
        {});
    f.panel.setViewMode(ViewMode::list);
    QCOMPARE(f.panel.itemList()->rowCount(), 2);
    QVERIFY(f.panel.itemList()->swatch(0) != f.panel.itemList()->swatch(1));
  }

  // Starts from the 3D view and clicks segments 2, 1 and 0, so each click really changes the mode
  // and the last one returns to the start.
  void viewModesSwapTheView() {
    PanelFixture f;
    f.panel.setInputs(threeContainerPlan(), {});
    QCOMPARE(f.panel.viewMode(), ViewMode::view3d);
    QVERIFY(f.panel.loadView()->isVisible());
    const struct {
      int segment;
      ViewMode mode;
      // A plain function pointer is enough because the lambdas capture nothing; each fetches the
      // widget its mode should show.
      QWidget* (*view)(ResultPanel&);
    } cases[] = {
        {2, ViewMode::steps, [](ResultPanel& p) -> QWidget* { return p.stepsView(); }},
        {1, ViewMode::list, [](ResultPanel& p) -> QWidget* { return p.itemList(); }},
        {0, ViewMode::view3d, [](ResultPanel& p) -> QWidget* { return p.loadView(); }},
    };
    for (const auto& c : cases) {
      QTest::mouseClick(f.panel.actions()->modeSelector()->segment(c.segment), Qt::LeftButton);
      QCOMPARE(f.panel.viewMode(), c.mode);
      QVERIFY(c.view(f.panel)->isVisible());
      QCOMPARE(f.panel.actions()->modeSelector()->selected(), c.segment);
    }
  }

  // Tells a repeated plan from a new one. Repeating `first` keeps container 2 and even the old
  // alternative, so planCount stays 2 although none was passed; another plan resets both indexes
  // and drops to 1.
  void aNewPlanStartsOverButKeepsTheMode() {
    PanelFixture f;
    const PackingPlan first = threeContainerPlan(1);
    f.panel.setInputs(first, {plan("备选", {simpleLoad("B", 2)})});
    f.panel.choosePlan(0);
    // Leaves the starting container and the starting mode, so that a reset, or the lack of one,
    // can be seen.
    f.panel.showContainer(2);
    f.panel.setViewMode(ViewMode::steps);
    // The same plan again (a rebuild), even with other alternatives: nothing changes.
    f.panel.setInputs(first, {});
    QCOMPARE(f.panel.containerIndex(), 2);
    QCOMPARE(f.panel.planCount(), 2);
    // Another plan: first plan and container again, the mode stays.
    f.panel.setInputs(threeContainerPlan(2), {});
    QCOMPARE(f.panel.containerIndex(), 0);
    QCOMPARE(f.panel.planIndex(), 0);
    QCOMPARE(f.panel.planCount(), 1);
    QCOMPARE(f.panel.viewMode(), ViewMode::steps);
  }

  void balanceRowFollowsTheShownContainer() {
    PanelFixture f;
    f.panel.setInputs(threeContainerPlan(), {});
    views::WeightBalanceView* balance = f.panel.balanceView();
    QVERIFY(balance->isVisible());
    QCOMPARE(balance->distribution().totalKg, 400.0);  // four boxes of 100 kg
    f.panel.showContainer(1);
    // Two boxes of 18 kg, both at the closed end of the second container.
    QCOMPARE(balance->distribution().totalKg, 36.0);
    // Both boxes end by 1800 mm in a container 5898 mm long, so the weight lies far to one end and
    // the warning must show.
    QVERIFY(balance->distribution().lengthImbalance);
    QVERIFY(balance->warningLabel()->isVisible());
    // It sits between the usage bars and the action row.
    QVERIFY(balance->geometry().top() >= f.panel.weightBar()->geometry().bottom());
    QVERIFY(balance->geometry().bottom() <= f.panel.actions()->geometry().top());
  }

  // The mode is recorded when a new plan arrives. Setting maxLoad and passing the same plan again
  // leaves volumeRatio in place; the next different plan picks up maxLoad.
  void reportCarriesTheModeOfItsPlanAndTheFinerSteps() {
    PanelFixture f;
    f.panel.setJobMode(PackingMode::volumeRatio);
    f.panel.setInputs(threeContainerPlan(), {});
    // A later change of the job's mode is not this plan's.
    f.panel.setJobMode(PackingMode::maxLoad);
    f.panel.setInputs(threeContainerPlan(), {});
    QCOMPARE(f.panel.planMode(), std::optional<PackingMode>(PackingMode::volumeRatio));
    f.panel.setInputs(threeContainerPlan(2), {});
    QCOMPARE(f.panel.planMode(), std::optional<PackingMode>(PackingMode::maxLoad));
  }

  // Runs the print action twice, with the dialog answered beforehand by a preset so that no modal
  // window blocks the test.
  void printingGoesThroughThePrintDialog() {
    PanelFixture f;
    f.panel.setInputs(threeContainerPlan(), {});
    // The output goes beside the data folder, whose parent may not exist yet and is therefore
    // created.
    const std::filesystem::path out = f.s.files.dataDir().parent_path() / "printed.pdf";
    std::filesystem::create_directories(out.parent_path());
    // Cancelled: nothing printed, nothing said.
    presetNextModal(&f.panel, [](QDialog&) { return int(QDialog::Rejected); });
    f.panel.findChild<QAction*>(QStringLiteral("printReportAction"))->trigger();
    // Zero presets left means the dialog was really asked for; without this check, an action that
    // did nothing would look like a cancelled one.
    QCOMPARE(pendingModalPresets(&f.panel), 0);
    QVERIFY(!SnackBarHost::of(&f.panel)->current());
    // Accepted, with the printer sent to a file.
    presetNextModal(&f.panel, [&out](QDialog& dialog) {
      auto* print = qobject_cast<QPrintDialog*>(&dialog);
      // Another kind of dialog is rejected, so the wait for the snack bar below would fail.
      if (!print) return int(QDialog::Rejected);
      // PDF output into a file lets the test print without a real printer.
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(QString::fromStdString(out.string()));
      return int(QDialog::Accepted);
    });
    f.panel.findChild<QAction*>(QStringLiteral("printReportAction"))->trigger();
    SnackBarHost* host = SnackBarHost::of(&f.panel);
    QTRY_VERIFY(host->current());
    QCOMPARE(host->currentText(), QStringLiteral("报告已发送到打印机"));
    // A size above 1000 bytes rules out an empty file or a bare stub.
    QVERIFY(std::filesystem::file_size(out) > 1000);
  }

  // Follows each export to its end: the message, exactly one file with the expected prefix, the
  // full path in the tooltip, and the same path handed to the opener by "打开".
  void exportsShowTheirOutcomeWithOpen() {
    const struct {
      const char* button;
      const char* message;
      const char* prefix;
      const char* extension;
    } cases[] = {
        {"exportPackingListButton", "装箱单已导出", "装箱单_", ".csv"},
        {"exportPackingListXlsxButton", "装箱单已导出", "装箱单_", ".xlsx"},
        {"exportStepTableButton", "装柜步骤表已导出", "装柜步骤_", ".csv"},
        {"exportPlanFileButton", "方案已保存", "装柜方案_", ".json"},
        {"exportReportAction", "报告已导出", "装柜报告_", ".pdf"},
    };
    for (const auto& c : cases) {
      PanelFixture f;
      f.panel.setInputs(threeContainerPlan(), {});
      // The report export is a menu action while the others are buttons, so the name is looked up
      // as an action first and as a button if there is none.
      if (auto* action = f.panel.findChild<QAction*>(QString::fromLatin1(c.button))) {
        action->trigger();  // an entry of the report menu
      } else {
        QTest::mouseClick(f.panel.findChild<QPushButton*>(QString::fromLatin1(c.button)),
                          Qt::LeftButton);
      }
      SnackBarHost* host = SnackBarHost::of(&f.panel);
      // The outcome can arrive after the click has returned, so this waits for the snack bar
      // instead of reading it at once.
      QTRY_VERIFY(host->current());
      QCOMPARE(host->currentText(), QString::fromUtf8(c.message));
      QCOMPARE(f.s.files.filesStartingWith(c.prefix).size(), std::size_t{1});
      auto* detail = host->current()->findChild<QLabel*>(QStringLiteral("snackBarDetail"));
      QVERIFY(detail);
      QVERIFY(detail->toolTip().contains(QString::fromUtf8(c.prefix)));
      QVERIFY(detail->toolTip().endsWith(QLatin1String(c.extension)));
      auto* open = host->current()->findChild<QPushButton*>(QStringLiteral("snackBarAction"));
      QVERIFY(open);
      QCOMPARE(open->text(), QStringLiteral("打开"));
      QTest::mouseClick(open, Qt::LeftButton);
      QCOMPARE(f.opened.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(f.opened.front()), detail->toolTip());
    }
  }

  // The packing list totals the fleet of multiCargo, and each alternative
  // of a comparison mode on its own.
  void packingListTotalsFollowTheMode() {
    const struct {
      PackingMode mode;
      const char* totals;
    } cases[] = {
        {PackingMode::multiCargo, "\"合计\",\"共 3 柜\",\"\",\"7\""},
        {PackingMode::maxLoad, "\"方案 2 合计\",\"二号柜\",\"\",\"2\""},
    };
    for (const auto& c : cases) {
      PanelFixture f;
      f.panel.setJobMode(c.mode);
      f.panel.setInputs(threeContainerPlan(), {});
      QTest::mouseClick(f.panel.findChild<QPushButton*>(QStringLiteral("exportPackingListButton")),
                        Qt::LeftButton);
      QTRY_VERIFY(SnackBarHost::of(&f.panel)->current());
      const auto names = f.s.files.filesStartingWith("装箱单_");
      QCOMPARE(names.size(), std::size_t{1});
      const std::optional<std::string> csv = f.s.files.get(names.front());
      QVERIFY(csv);
      QVERIFY2(csv->find(c.totals) != std::string::npos, csv->c_str());
      // The table of unloaded cargo follows after an empty line, hence two line ends in a row
      // before its heading.
      QVERIFY(csv->find("\r\n\r\n\"柜号\",\"柜型\",\"未装入货物\"") != std::string::npos);
    }
  }

  // A viewer that stays open must hold back no later save: "打开" starts
  // the opening from the UI thread and never queues it behind the writes.
  void openingNeverRunsOnTheIoThread() {
    // Runs each task at once on the calling thread and counts it, so the test can tell work that
    // was posted from work that was called directly.
    struct CountingIo final : store::Executor {
      int posted = 0;
      void post(std::function<void()> task) override {
        ++posted;
        task();
      }
    } io;
    ShellStore s;
    std::vector<std::string> opened;
    ResultPanel panel(s.files.folder, io);
    panel.setFileOpener([&](const std::string& path) { opened.push_back(path); });
    panel.resize(900, 700);
    panel.show();
    panel.setInputs(threeContainerPlan(), {});
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("exportPlanFileButton")),
                      Qt::LeftButton);
    SnackBarHost* host = SnackBarHost::of(&panel);
    QTRY_VERIFY(host->current());
    QCOMPARE(io.posted, 1);  // the export's own write
    QTest::mouseClick(host->current()->findChild<QPushButton*>(QStringLiteral("snackBarAction")),
                      Qt::LeftButton);
    QCOMPARE(opened.size(), std::size_t{1});
    // The opener has run, yet the count is still 1: opening did not pass through the executor.
    QCOMPARE(io.posted, 1);
  }

  void aFailedWriteShowsItsReasonWithoutOpen() {
    PanelFixture f;
    // A file where the data folder should be: the folder cannot be made.
    std::filesystem::create_directories(f.s.files.dataDir().parent_path());
    // The temporary stream is closed at the end of the statement, which leaves an ordinary file
    // where the export needs a folder.
    std::ofstream(f.s.files.dataDir()) << "in the way";
    f.panel.setInputs(threeContainerPlan(), {});
    QTest::mouseClick(f.panel.findChild<QPushButton*>(QStringLiteral("exportPlanFileButton")),
                      Qt::LeftButton);
    SnackBarHost* host = SnackBarHost::of(&f.panel);
    QTRY_VERIFY(host->current());
    QVERIFY2(host->currentText().startsWith(QStringLiteral("写入失败：")),
             qPrintable(host->currentText()));
    // No file was written, so there is no path to show and nothing to open.
    QVERIFY(!host->current()->findChild<QPushButton*>(QStringLiteral("snackBarAction")));
    QVERIFY(!host->current()->findChild<QLabel*>(QStringLiteral("snackBarDetail")));
  }

  // The panel lives on the heap inside a window that outlives it. It can then be deleted between
  // the click and the delivery of the result, and the window can still be asked for its snack bar.
  void anExportFinishingAfterThePanelIsGoneShowsNothing() {
    ShellStore s;
    QWidget window;
    window.resize(900, 700);
    auto* panel = new ResultPanel(s.files.folder, s.io, &window);
    panel->setInputs(threeContainerPlan(), {});
    window.show();
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("exportPlanFileButton")),
                      Qt::LeftButton);
    delete panel;  // the outcome is still queued for the UI thread
    // Delivers what is still queued; an outcome that reached for the deleted panel would do so
    // here.
    QApplication::processEvents();
    QVERIFY(!SnackBarHost::of(&window)->current());
  }

  // Steps the store through a run without processing events in between, so the area has to follow
  // each change within the call.
  void areaStates() {
    ShellStore s;
    s.load();
    ResultArea area(*s.store);
    area.resize(800, 600);
    area.show();
    QCOMPARE(area.state(), ResultArea::State::empty);
    const QStringList lines{"配置好柜型与货物数量后开始计算",
                            "将自动给出装载位置、装箱顺序与空间利用率",
                            "「装柜步骤」页支持分步回放，逐步查看每一步装了哪些货"};
    for (int i = 0; i < 3; ++i) {
      auto* line = area.findChild<QLabel*>(QStringLiteral("resultEmptyLine_%1").arg(i));
      QVERIFY(line && line->isVisible());
      QCOMPARE(line->text(), lines[i]);
    }
    s.store->beginComputation();
    QCOMPARE(area.state(), ResultArea::State::busy);
    QCOMPARE(area.findChild<QLabel*>(QStringLiteral("resultBusyText"))->text(),
             QStringLiteral("正在计算装载方案…"));
    // The plan is handed over before the computation ends, so the area passes from busy straight
    // to the plan.
    s.store->takeOverPlan(threeContainerPlan(), {});
    s.store->endComputation();
    QCOMPARE(area.state(), ResultArea::State::plan);
    QVERIFY(area.panel()->isVisible());
    // A second run keeps the older plan on show.
    s.store->beginComputation();
    QCOMPARE(area.state(), ResultArea::State::plan);
  }
};

QTEST_MAIN(ResultPanelTest)
#include "result_panel_test.moc"
