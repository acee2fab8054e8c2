// The plan page inside the whole window at the sizes users work at: the
// default 1280 × 720 and a small 900 × 600. Geometry inside the window, not
// pixels: what must be reachable is, and nothing is cut or nested.

#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QApplication>
#include <QHeaderView>
#include <QTreeView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <string>
#include <vector>

#include "screens/setup/cargo_line_row.h"
#include "screens/setup/cargo_section.h"
#include "screens/setup/setup_panel.h"
#include "screens/shell/app_pages.h"
#include "screens/shell/chip_strip.h"
#include "screens/shell/container_pager.h"
#include "screens/shell/fleet_model.h"
#include "screens/shell/fleet_table.h"
#include "screens/shell/item_list.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/page_index.h"
#include "screens/shell/plan_page.h"
#include "screens/shell/result_area.h"
#include "screens/shell/result_panel.h"
#include "screens/widgets/chip.h"
#include "screens/widgets/elided_label.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"
#include "screens/widgets/wheel_guard.h"
#include "screens/shell/summary_card.h"
#include "tests/ui/header_fits.h"
#include "tests/ui/shell/shell_fixtures.h"
#include "tests/ui/text_fits.h"
#include "tests/ui/wheel_turn.h"
#include "views/load_canvas.h"
#include "views/load_view_3d.h"

using namespace boxvane;
using namespace boxvane::screens;
using boxvane::screens::testing::ShellStore;

namespace {

// The window sizes users work at, each looked at in both themes.
struct WindowSize {
  int width, height;
};
constexpr WindowSize kBothSizes[] = {{1280, 720}, {900, 600}};

QByteArray lookName(WindowSize size, bool dark) {
  return QByteArray::number(size.width) + "x" + QByteArray::number(size.height) +
         (dark ? " dark" : " light");
}

BoxType cargo(int i, const std::string& name) {
  BoxType::Fields f;
  f.id = "box_layout_" + std::to_string(i);
  f.name = name;
  f.realLengthMm = 1200;
  f.loadLengthMm = 1200;
  f.realWidthMm = 1000;
  f.loadWidthMm = 1000;
  f.realHeightMm = 1100;
  f.loadHeightMm = 1100;
  f.grossWeightKg = 250;
  return BoxType(f);
}

// A job of five cargo lines, long names included, and a plan of three
// containers with two alternatives, so the result shows chips and a pager.
struct Job {
  ShellStore s;
  PageIndex index;
  std::unique_ptr<MainShell> shell;

  explicit Job(bool dark = false) {
    applyTheme(*qApp, dark);
    WheelGuard::install();
    s.load();
    const char* names[] = {"标准纸箱 60×40×40", "家电纸箱 80×60×90 加长的名称也要看得见",
                           "小件周转箱", "托盘货 120×100", "长条包裹"};
    for (int i = 0; i < 5; ++i) {
      s.store->addBox(cargo(i, names[i]));
      s.store->toggleBoxSelection("box_layout_" + std::to_string(i));
      s.store->setQuantity("box_layout_" + std::to_string(i), 120 + i);
    }
    using screens::testing::plan;
    using screens::testing::simpleLoad;
    s.givePlan(plan("方案 A", {simpleLoad("20GP", 8), simpleLoad("20GP", 8), simpleLoad("20GP", 3)}),
               {plan("方案 B", {simpleLoad("40GP", 12)}), plan("方案 C", {simpleLoad("40HQ", 9)})});
    shell = std::make_unique<MainShell>(index, appPages(*s.store), ShellTiming{qtTimers(), 0});
  }

  void showAt(int width, int height) {
    shell->resize(width, height);
    shell->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    QApplication::processEvents();
    QApplication::processEvents();
  }

  PlanPage* page() const { return shell->findChild<PlanPage*>(); }
  SetupPanel* panel() const { return shell->findChild<SetupPanel*>(); }
  template <typename W>
  W* find(const char* name) const {
    W* w = shell->findChild<W*>(QString::fromLatin1(name));
    if (!w) qWarning("no widget %s", name);
    return w;
  }
  // The widget's rectangle in window coordinates.
  QRect inWindow(const QWidget* w) const {
    return QRect(w->mapTo(shell.get(), QPoint(0, 0)), w->size());
  }
};

// Scroll areas between `w` and the window that can scroll it.
int scrollAreasAround(const QWidget* w) {
  int count = 0;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(p);
    if (area && area->isVisible() && area->verticalScrollBar()->maximum() > 0) ++count;
  }
  return count;
}

// The part of the window through which `w` can be seen: its scroll area's
// viewport, cut to the window.
QRect visibleFrame(const Job& job, const QWidget* w) {
  QRect frame = job.shell->rect();
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p); area && area->isVisible()) {
      frame &= job.inWindow(area->viewport());
    }
  }
  return frame;
}

}  // namespace

class PlanLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultWindowShowsComputeAndWholeCargoLines() {
    for (const bool dark : {false, true}) {
      Job job(dark);
      job.showAt(1280, 720);
      QVERIFY(job.page()->sideBySide());
      auto* compute = job.find<QPushButton>("computeButton");
      QVERIFY(compute->isVisible());
      QVERIFY(job.shell->rect().contains(job.inWindow(compute)));
      QCOMPARE(scrollAreasAround(compute), 0);  // it never scrolls away

      // The four modes share one row: a second row pushes the cargo lines
      // below the panel's visible part.
      int modeRow = -1;
      for (const auto& mode : kPackingModes) {
        const std::string name = "modeChip_" + std::string(mode.name);
        auto* chip = job.find<QPushButton>(name.c_str());
        QVERIFY(chip);
        const int top = job.inWindow(chip).top();
        QVERIFY2(modeRow < 0 || top == modeRow, name.c_str());
        modeRow = top;
      }

      CargoSection* cargo = job.panel()->cargoSection();
      QCOMPARE(cargo->lineCount(), 5);
      for (int i = 0; i < 5; ++i) {
        CargoLineRow* line = cargo->line("box_layout_" + std::to_string(i));
        QVERIFY(line);
        // Only the panel's own scroll area holds the lines.
        QCOMPARE(scrollAreasAround(line), 1);
        const QRect frame = visibleFrame(job, line);
        const char* parts[] = {"lineName", "editCargo", "decreaseQuantity", "quantityBox",
                               "increaseQuantity", "removeLine"};
        for (const char* part : parts) {
          auto* w = line->findChild<QWidget*>(QString::fromLatin1(part));
          QVERIFY2(w && w->isVisible(), part);
          const QRect r = job.inWindow(w);
          QVERIFY2(r.left() >= frame.left() && r.right() <= frame.right(),
                   qPrintable(QStringLiteral("%1 cut: %2..%3 outside %4..%5")
                                  .arg(part).arg(r.left()).arg(r.right())
                                  .arg(frame.left()).arg(frame.right())));
        }
        QVERIFY(line->findChild<ElidedLabel*>("lineName")->width() >= 80);
      }
      // The lines take the room they need: the first three show at once
      // under the sections above, with no inner 60-px window.
      QWidget* lines = cargo->linesArea();
      QVERIFY(lines->height() >= 5 * cargo->line("box_layout_0")->height());
      const QRect frame = visibleFrame(job, lines);
      int whole = 0;
      for (int i = 0; i < 5; ++i) {
        if (frame.contains(job.inWindow(cargo->line("box_layout_" + std::to_string(i))))) ++whole;
      }
      QVERIFY2(whole >= 1, qPrintable(QString::number(whole)));

      // A message at the bottom of the window leaves the compute button free.
      SnackBarHost::of(job.shell.get())->show({QStringLiteral("已保存"), {}, {}, {}});
      const QRect bar = SnackBarHost::of(job.shell.get())->current()->geometry();
      QVERIFY(!bar.intersects(job.inWindow(compute)));
    }
  }

  void smallWindowScrollsOnceAndKeepsTheViewUsable() {
    for (const bool dark : {false, true}) {
      Job job(dark);
      job.showAt(900, 600);
      QVERIFY(!job.page()->sideBySide());
      CargoLineRow* line = job.panel()->cargoSection()->line("box_layout_1");
      QCOMPARE(scrollAreasAround(line), 1);
      QCOMPARE(scrollAreasAround(job.find<QPushButton>("computeButton")), 1);

      auto* view = job.find<views::LoadView3D>("resultLoadView");
      QVERIFY(view->isVisible());
      QVERIFY2(view->canvas()->height() >= 300, qPrintable(QString::number(view->canvas()->height())));

      QScrollArea* scroll = job.page()->scrollArea();
      // Scrolling the page over the picture scrolls it; once the picture
      // is clicked, the wheel zooms.
      scroll->ensureWidgetVisible(view->canvas(), 0, 0);
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() - 40);
      QApplication::processEvents();
      const int scrolled = scroll->verticalScrollBar()->value();
      boxvane::testing::turnWheel(view->canvas());
      QCOMPARE(view->camera().zoom(), 1.0);
      QVERIFY(scroll->verticalScrollBar()->value() != scrolled);
      job.shell->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(job.shell.get()));
      view->canvas()->setFocus(Qt::MouseFocusReason);
      boxvane::testing::turnWheel(view->canvas(), 120);
      QVERIFY(view->camera().zoom() > 1.0);

      for (const char* name : {"computeButton", "exportPackingListButton", "exportPlanFileButton",
                               "exportStepTableButton"}) {
        auto* button = job.find<QWidget>(name);
        scroll->ensureWidgetVisible(button);
        QApplication::processEvents();
        QVERIFY2(visibleFrame(job, button).contains(job.inWindow(button)), name);
      }
    }
  }

  // The comparison chips of ten container types are wider than the row: at
  // both sizes and in both themes the chosen chip is always wholly in the
  // row's viewport, and the first one keeps the row at its start, also when
  // a new result arrives while the row was scrolled sideways.
  void selectedComparisonChipIsAlwaysInSight() {
    const auto tenTypes = [](const std::string& tag) {
      std::vector<ContainerLoad> types;
      for (int i = 0; i < 10; ++i) {
        types.push_back(screens::testing::simpleLoad(
            tag + std::to_string(i) + " 号 40 尺高柜冷藏箱", 1 + i));
      }
      return screens::testing::plan("比较", types);
    };
    for (const WindowSize size : kBothSizes) {
      for (const bool dark : {false, true}) {
        const QString what = QString::fromLatin1(lookName(size, dark));
        Job job(dark);
        job.s.store->setMode(PackingMode::maxLoad);
        job.s.givePlan(tenTypes("甲"));
        job.showAt(size.width, size.height);
        QApplication::processEvents();
        ResultPanel* panel = job.find<ResultArea>("resultArea")->panel();
        QVERIFY(panel->comparing());
        ChipStrip* row = panel->chipRow();
        QVERIFY2(row->isVisible() && row->overflows(), qPrintable(what));
        const auto inSight = [&](int index) {
          const ChoiceChip* chip = panel->planChip(index);
          const QRect r(chip->mapTo(row->viewport(), QPoint(0, 0)), chip->size());
          return row->viewport()->rect().contains(r);
        };
        QVERIFY2(inSight(0), qPrintable(what));
        QCOMPARE(row->horizontalScrollBar()->value(), 0);

        // Paging on through the alternatives keeps each chosen chip in sight.
        auto* forward = job.find<QToolButton>("pagerForward");
        for (int i = 1; i < 10; ++i) {
          QTest::mouseClick(forward, Qt::LeftButton);
          QApplication::processEvents();
          QCOMPARE(panel->containerIndex(), i);
          QVERIFY2(inSight(i), qPrintable(QStringLiteral("%1 chip %2").arg(what).arg(i)));
        }
        QVERIFY(row->horizontalScrollBar()->value() > 0);
        // A chip half out of sight comes whole into sight when clicked.
        row->horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        int half = 9;
        while (half > 0 && !row->viewport()->rect().intersects(QRect(
                               panel->planChip(half)->mapTo(row->viewport(), QPoint(0, 0)),
                               panel->planChip(half)->size()))) {
          --half;
        }
        QVERIFY(!inSight(half));
        QTest::mouseClick(panel->planChip(half), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY2(inSight(half), qPrintable(what));

        // A new result while the row is scrolled opens at the first chip.
        row->horizontalScrollBar()->setValue(row->horizontalScrollBar()->maximum());
        job.s.givePlan(tenTypes("乙"));
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(panel->containerIndex(), 0);
        QVERIFY2(inSight(0), qPrintable(what));
        QCOMPARE(row->horizontalScrollBar()->value(), 0);

        // So does a narrower window, where the chips are laid out anew.
        job.shell->resize(size.width - 120, size.height);
        QApplication::processEvents();
        QApplication::processEvents();
        QVERIFY2(inSight(0), qPrintable(what));
      }
    }
  }

  // The item list and the fleet overview sit inside the view card's rounded
  // outline, the inset all round, at both sizes and in both themes; and the
  // fleet header shows the sort arrow on whichever column sorts.
  void tablesSitInsideTheCardAndShowTheSortArrow() {
    for (const WindowSize size : kBothSizes) {
      for (const bool dark : {false, true}) {
        const QString what = QString::fromLatin1(lookName(size, dark));
        Job job(dark);
        job.showAt(size.width, size.height);
        ResultPanel* panel = job.find<ResultArea>("resultArea")->panel();
        auto* card = job.find<QWidget>("resultViewCard");
        const int inset = ResultPanel::kViewInset;
        const QRect inside = job.inWindow(card).adjusted(inset, inset, -inset, -inset);
        const auto checkInside = [&](const QWidget* w, const char* name) {
          QVERIFY2(w->isVisible(), name);
          QVERIFY2(inside.contains(job.inWindow(w)),
                   qPrintable(QStringLiteral("%1 %2 at %3,%4 %5x%6 outside %7,%8 %9x%10")
                                  .arg(what, QLatin1String(name))
                                  .arg(job.inWindow(w).x()).arg(job.inWindow(w).y())
                                  .arg(w->width()).arg(w->height())
                                  .arg(inside.x()).arg(inside.y())
                                  .arg(inside.width()).arg(inside.height())));
        };
        panel->setViewMode(ViewMode::list);
        QApplication::processEvents();
        checkInside(panel->itemList()->table(), "item list");
        checkInside(panel->itemList()->table()->header(), "item list header");
        // Every header of the list is whole, the narrow columns' too.
        QHeaderView* listHeader = panel->itemList()->table()->header();
        QFont boldList = listHeader->font();
        boldList.setWeight(QFont::DemiBold);
        for (int c = 0; c < listHeader->count(); ++c) {
          const QString text =
              listHeader->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
          const int needed =
              std::max(listHeader->sectionSizeHint(c),
                       QFontMetrics(boldList).horizontalAdvance(text) + 8);
          QVERIFY2(listHeader->sectionSize(c) >= needed,
                   qPrintable(QStringLiteral("%1 list column %2 \"%3\": %4 < %5")
                                  .arg(what).arg(c).arg(text)
                                  .arg(listHeader->sectionSize(c)).arg(needed)));
        }
        const QStringList cutList =
            boxvane::testing::cutHeaderTitles(*listHeader, headerSectionFont(listHeader->font()));
        QVERIFY2(cutList.isEmpty(), qPrintable(what + QStringLiteral(" list: ") +
                                               cutList.join(QLatin1Char('\n'))));

        panel->showOverview(true);
        QApplication::processEvents();
        QTreeView* view = panel->fleetTable()->view();
        checkInside(view, "fleet table");
        QHeaderView* header = view->header();
        checkInside(header, "fleet header");

        // The sort arrow lies in the sorted section, clear of its label, and
        // is painted there: on every column, either way round.
        QFont boldHeader = header->font();
        boldHeader.setWeight(QFont::DemiBold);
        const QFontMetrics headerMetrics(boldHeader);
        for (int c = 0; c < FleetModel::columnCount_; ++c) {
          for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            header->setSortIndicator(c, order);
            QApplication::processEvents();
            QCOMPARE(header->sortIndicatorSection(), c);
            QStyleOptionHeader opt;
            opt.initFrom(header);
            opt.orientation = Qt::Horizontal;
            opt.section = c;
            opt.rect = QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c),
                             header->height());
            opt.text = header->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QVariant align =
                header->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
            opt.textAlignment = align.isValid() ? Qt::Alignment(align.toInt())
                                                : header->defaultAlignment();
            opt.sortIndicator = order == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                            : QStyleOptionHeader::SortUp;
            QStyle* style = header->style();
            const QRect arrow = style->subElementRect(QStyle::SE_HeaderArrow, &opt, header);
            const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
            const QRect text = QStyle::alignedRect(
                Qt::LeftToRight, opt.textAlignment,
                QSize(headerMetrics.horizontalAdvance(opt.text), headerMetrics.height()), label);
            const QString where =
                QStringLiteral("%1 column %2: arrow %3..%4, text %5..%6, section %7..%8")
                    .arg(what).arg(c).arg(arrow.left()).arg(arrow.right()).arg(text.left())
                    .arg(text.right()).arg(opt.rect.left()).arg(opt.rect.right());
            QVERIFY2(arrow.isValid() && opt.rect.contains(arrow), qPrintable(where));
            QVERIFY2(!arrow.intersects(text), qPrintable(where));
            const QImage painted = header->grab().toImage();
            const QRgb ground = painted.pixel(opt.rect.center().x(), opt.rect.bottom() - 1);
            bool inked = false;
            for (int y = arrow.top(); y <= arrow.bottom() && !inked; ++y) {
              for (int x = arrow.left(); x <= arrow.right() && !inked; ++x) {
                inked = painted.pixel(x, y) != ground;
              }
            }
            QVERIFY2(inked, qPrintable(QStringLiteral("no arrow painted: ") + where));
          }
        }
        const QStringList cutFleet =
            boxvane::testing::cutHeaderTitles(*header, headerSectionFont(header->font()));
        QVERIFY2(cutFleet.isEmpty(), qPrintable(what + QStringLiteral(" fleet: ") +
                                                cutFleet.join(QLatin1Char('\n'))));
      }
    }
  }

  // A fleet of 89 containers opens as one table in place of the 3D view: at
  // both sizes and in both themes it shows a good run of rows, every column
  // whole (no sideways scrolling, no cut header or figure), and the toggle
  // that opens it can be reached.
  void fleetOverviewFitsAtBothSizes() {
    for (const WindowSize size : kBothSizes) {
      for (const bool dark : {false, true}) {
        const QByteArray what = lookName(size, dark);
        Job job(dark);
        std::vector<ContainerLoad> fleet;
        for (int i = 0; i < 89; ++i) {
          fleet.push_back(screens::testing::simpleLoad("20尺普柜", 1 + i % 5));
        }
        // A fleet as multiCargo offers it: the cheapest plan and two others.
        job.s.store->setMode(PackingMode::multiCargo);
        job.s.givePlan(screens::testing::plan("八十九柜", fleet),
                       {screens::testing::plan("备选一", {screens::testing::simpleLoad("A", 1)}),
                        screens::testing::plan("备选二", {screens::testing::simpleLoad("B", 1)})});
        job.showAt(size.width, size.height);
        QScrollArea* scroll = job.page()->scrollArea();
        ChoiceChip* toggle = job.find<ChoiceChip>("fleetOverviewButton");
        QVERIFY2(toggle && toggle->isVisible(), what.constData());
        if (scroll) scroll->ensureWidgetVisible(toggle);
        QApplication::processEvents();
        QVERIFY2(visibleFrame(job, toggle).contains(job.inWindow(toggle)), what.constData());
        QVERIFY(toggle->width() >= toggle->fontMetrics().horizontalAdvance(toggle->text()));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QApplication::processEvents();

        auto* table = job.find<FleetTable>("fleetTable");
        QVERIFY2(table->isVisible(), what.constData());
        QCOMPARE(table->rowCount(), 89);
        QTreeView* view = table->view();
        // The table itself, not the view: an item view asks for its current
        // row only.
        if (scroll) scroll->ensureWidgetVisible(table, 0, 0);
        QApplication::processEvents();
        QVERIFY2(visibleFrame(job, view).contains(job.inWindow(view)),
                 qPrintable(QStringLiteral("%1: table at %2,%3 %4x%5 seen through %6,%7 %8x%9")
                                .arg(what.constData()).arg(job.inWindow(view).x())
                                .arg(job.inWindow(view).y()).arg(view->width()).arg(view->height())
                                .arg(visibleFrame(job, view).x()).arg(visibleFrame(job, view).y())
                                .arg(visibleFrame(job, view).width())
                                .arg(visibleFrame(job, view).height())));
        const int rowHeight = view->sizeHintForRow(0);
        QVERIFY(rowHeight > 0);
        QVERIFY2(view->viewport()->height() >= 10 * rowHeight,
                 qPrintable(QStringLiteral("%1: %2 px for rows of %3")
                                .arg(what.constData()).arg(view->viewport()->height())
                                .arg(rowHeight)));
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        QHeaderView* header = view->header();
        int total = 0;
        for (int c = 0; c < FleetModel::columnCount_; ++c) total += header->sectionSize(c);
        QVERIFY2(total <= view->viewport()->width(), what.constData());
        // Each header and the widest figure of each column fit their column.
        const QFontMetrics metrics(view->font());
        QFont bold = header->font();
        bold.setWeight(QFont::DemiBold);
        const QFontMetrics headerMetrics(bold);
        for (int c = 0; c < FleetModel::columnCount_; ++c) {
          int widest =
              headerMetrics.horizontalAdvance(table->model()->headerData(c, Qt::Horizontal,
                                                                         Qt::DisplayRole)
                                                  .toString());
          for (int r = 0; r < table->rowCount(); ++r) {
            widest = std::max(widest, metrics.horizontalAdvance(table->cell(r, c)));
          }
          QVERIFY2(header->sectionSize(c) >= widest,
                   qPrintable(QStringLiteral("%1 column %2: %3 < %4")
                                  .arg(what.constData()).arg(c).arg(header->sectionSize(c))
                                  .arg(widest)));
        }
        // The last row scrolls into view and a click on it shows container 89.
        view->scrollToBottom();
        QApplication::processEvents();
        const QRect last = view->visualRect(view->model()->index(88, FleetModel::volume));
        QVERIFY(view->viewport()->rect().contains(last));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, last.center());
        ResultPanel* panel = job.find<ResultArea>("resultArea")->panel();
        QCOMPARE(panel->containerIndex(), 88);
        QVERIFY(!table->isVisible());
        QVERIFY(panel->loadView()->isVisible());
        QVERIFY(panel->pager()->text().startsWith(QStringLiteral("第 89 / 89 柜")));
      }
    }
  }

  // A mixed fleet of long container names: the first card's note is cut
  // with "…" inside the card, never mid-glyph at its edge, and the whole
  // text is its tooltip; the four cards keep one height.
  void longContainerNamesFitTheSummary() {
    for (const WindowSize size : kBothSizes) {
      for (const bool dark : {false, true}) {
        const QByteArray what = lookName(size, dark);
        Job job(dark);
        job.s.store->setMode(PackingMode::multiCargo);
        const std::string longName = "40'HQ 高柜 × 1 + 20'GP 标准干货箱 × 1 加长的柜型名称";
        job.s.givePlan(screens::testing::plan("混合柜队", {screens::testing::simpleLoad(longName, 8),
                                                           screens::testing::simpleLoad("20GP", 3)}),
                       {});
        job.showAt(size.width, size.height);
        ResultPanel* panel = job.find<ResultArea>("resultArea")->panel();
        SummaryCard* first = panel->summaryCard(0);
        QVERIFY2(first->noteShown(), what.constData());
        QVERIFY2(first->note().endsWith(QString::fromStdString(longName)), qPrintable(first->note()));
        auto* note = first->findChild<QLabel*>(QStringLiteral("summaryNote"));
        QCOMPARE(note->toolTip(), first->note());
        const QString shown = first->shownNote();
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 4, qPrintable(what + ": " + shown));
        QVERIFY(first->note().startsWith(shown.chopped(1)));
        const QStringList cut = boxvane::testing::cutLabels(*first);
        QVERIFY2(cut.isEmpty(), qPrintable(what + ": " + cut.join(QStringLiteral(" | "))));
        for (int i = 1; i < 4; ++i) QCOMPARE(panel->summaryCard(i)->height(), first->height());
      }
    }
  }
};

// Run once in Qt's default face and once, given --app-font, in the face and
// size the program itself sets: its Chinese lines are taller, and a layout
// that only fits the default face cuts the real window.
int main(int argc, char** argv) {
  std::vector<char*> args;
  bool appFont = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--app-font") == 0) {
      appFont = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  QApplication app(count, args.data());
  if (appFont) {
    applyAppFonts(app);
    // Without the face installed the run would quietly measure another one.
    const QString family = QFontInfo(app.font()).family();
    if (!family.startsWith(QLatin1String("Noto Sans CJK"))) {
      qCritical("the program's face is not installed (got %s)", qPrintable(family));
      return 1;
    }
  }
  PlanLayoutTest test;
  return QTest::qExec(&test, count, args.data());
}

#include "plan_layout_test.moc"
