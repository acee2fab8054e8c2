// The plan page: start-up indicator, the two layouts, the splitter's limits
// and the "清除结果" button.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "screens/shell/panel_splitter.h"
#include "screens/shell/panel_width.h"
#include "screens/shell/plan_page.h"
#include "screens/shell/result_area.h"
#include "screens/widgets/card.h"
#include "tests/ui/shell/shell_fixtures.h"

using namespace boxvane::screens;
using boxvane::screens::testing::ShellStore;

namespace {

// Puts a PlanPage over a ShellStore and checks what a user would see and drag: which layout is
// chosen, how wide the setup card is, what the result area holds and which width the store keeps.
// The tests load the store, show the page at a fixed size, then send mouse events or change the
// store and compare page, card and store. The store is declared before the page that refers to it,
// so it is destroyed after the page.
void show(QWidget& page, int width, int height) {
  page.resize(width, height);
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QApplication::processEvents();
}

// Takes the position in screen coordinates and maps it into the target for each event, because the
// splitter itself moves as the panel grows. sendEvent delivers before it returns, so a test can
// check the page between two moves.
void sendMouse(QWidget* target, QEvent::Type type, QPointF global) {
  const QPointF local = target->mapFromGlobal(global);
  // QMouseEvent wants the buttons that are down after the event: none once the left button is
  // released, the left one during a press or a move.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Drags the splitter by `dx` in `steps` moves, then lets go.
void drag(PanelSplitter* splitter, double dx, int steps = 4) {
  // Grabs the middle of the handle, which is 10 pixels wide.
  const QPointF start = splitter->mapToGlobal(QPointF(5, splitter->height() / 2.0));
  sendMouse(splitter, QEvent::MouseButtonPress, start);
  for (int i = 1; i <= steps; ++i) {
    // Each move is measured from the starting point, not from the previous move. A drag of 500 in
    // four steps visits 125, 250, 375 and 500.
    sendMouse(splitter, QEvent::MouseMove, start + QPointF(dx * i / steps, 0));
  }
  sendMouse(splitter, QEvent::MouseButtonRelease, start + QPointF(dx, 0));
}

}  // namespace

class PlanPageTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the width rule without a page. 400 + 50 stays 450, 400 - 1000 stops at 320, and 600 +
  // 100 stops at 620 even in a body of 2400. In a body of 640 the upper limit has shrunk to the
  // lower one, so 400 + 100 gives 320.
  void dragLimitIs620ForEveryWideBody() {
    const struct {
      double body, width, dx, expected;
    } cases[] = {
        {1000, 400, 1000, 620}, {1000, 400, -1000, 320}, {2400, 600, 100, 620},
        {1400, 400, 50, 450},   {640, 400, 100, 320},    {1400, 700, 1, 620},
    };
    for (const auto& c : cases) {
      QCOMPARE(draggedPanelWidth(c.width, c.dx, c.body), c.expected);
    }
  }

  // Builds the page before the store is loaded, the reverse of the other tests. The result area
  // does not exist until then, and 480 differs from the 400 a plain load() gives, so the last
  // check proves that the stored width was read.
  void showsProgressUntilLoaded() {
    ShellStore s;
    PlanPage page(*s.store, {});
    show(page, 1400, 800);
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("startupProgress"))->isVisible());
    QVERIFY(!page.resultArea());
    s.load(480);
    QApplication::processEvents();
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("startupProgress"))->isVisible());
    QVERIFY(page.resultArea());
    QCOMPARE(page.resultArea()->state(), ResultArea::State::empty);
    QCOMPARE(page.panelWidth(), 480.0);  // the width stored in the settings
  }

  // The cases sit on both sides of the boundary: 999 stacks the cards, 1000 already puts them side
  // by side.
  void bodyWidthChoosesTheLayout() {
    const struct {
      int width;
      bool sideBySide;
    } cases[] = {{999, false}, {1000, true}, {1600, true}};
    for (const auto& c : cases) {
      ShellStore s;
      s.load();
      PlanPage page(*s.store, {});
      show(page, c.width, 800);
      QCOMPARE(page.body()->width(), c.width);
      QCOMPARE(page.sideBySide(), c.sideBySide);
      QCOMPARE(page.splitter()->isVisible(), c.sideBySide);
      if (c.sideBySide) {
        QCOMPARE(page.setupCard()->width(), 400);
        QCOMPARE(page.setupCard()->height(), page.findChild<Card*>("resultCard")->height());
      } else {
        // Stacked, the page scrolls once over both cards: the result card
        // keeps a usable height below the setup card.
        QVERIFY(page.setupCard()->geometry().bottom() < page.findChild<Card*>("resultCard")->y());
        QVERIFY(page.findChild<Card*>("resultCard")->height() >= page.body()->height() - 24);
      }
    }
  }

  void splitterLooksAndFeelsLikeAHandle() {
    ShellStore s;
    s.load();
    PlanPage page(*s.store, {});
    show(page, 1400, 800);
    PanelSplitter* splitter = page.splitter();
    QCOMPARE(splitter->width(), 10);
    QCOMPARE(splitter->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(splitter->toolTip(), QStringLiteral("拖拽调整左右宽度"));
    QCOMPARE(splitter->height(), page.setupCard()->height());
  }

  // The sums are 900, 100, 460 and 701 before the limits apply. After the release the page, the
  // card and the store must agree.
  void draggingStopsAtTheLimitsAndSavesAtTheEnd() {
    const struct {
      double stored;
      double dx;
      double expected;
    } cases[] = {{400, 500, 620}, {400, -300, 320}, {400, 60, 460}, {700, 1, 620}};
    for (const auto& c : cases) {
      ShellStore s;
      s.load(c.stored);
      PlanPage page(*s.store, {});
      show(page, 1400, 800);
      drag(page.splitter(), c.dx);
      QApplication::processEvents();
      QCOMPARE(page.panelWidth(), c.expected);
      // The panel width is a double while widgets have whole pixels, hence the rounding.
      QCOMPARE(page.setupCard()->width(), qRound(c.expected));
      QCOMPARE(s.store->setupPanelWidth(), c.expected);
    }
  }

  void aStoredWidthAboveTheLimitShowsUntilTheFirstDrag() {
    ShellStore s;
    s.load(700);
    PlanPage page(*s.store, {});
    show(page, 1400, 800);
    QCOMPARE(page.setupCard()->width(), 700);
    PanelSplitter* splitter = page.splitter();
    const QPointF start = splitter->mapToGlobal(QPointF(5, 100));
    sendMouse(splitter, QEvent::MouseButtonPress, start);
    // 700 - 1 is 699, still above the limit, so the first move jumps straight to 620.
    sendMouse(splitter, QEvent::MouseMove, start + QPointF(-1, 0));
    QCOMPARE(page.panelWidth(), 620.0);  // one step brings it into range
    QCOMPARE(s.store->setupPanelWidth(), 700.0);  // nothing saved while dragging
    sendMouse(splitter, QEvent::MouseButtonRelease, start + QPointF(-1, 0));
    QCOMPARE(s.store->setupPanelWidth(), 620.0);
  }

  // The first page is destroyed before the second is built, so 400 + 100 = 500 can reach the new
  // page only through the store.
  void aNewPageReadsTheLastSavedWidth() {
    ShellStore s;
    s.load();
    {
      PlanPage page(*s.store, {});
      show(page, 1400, 800);
      drag(page.splitter(), 100);
    }
    PlanPage again(*s.store, {});
    show(again, 1400, 800);
    QCOMPARE(again.panelWidth(), 500.0);
    QCOMPARE(again.setupCard()->width(), 500);
  }

  void clearButtonOnlyWhileAPlanIsHeld() {
    ShellStore s;
    s.load();
    PlanPage page(*s.store, {});
    show(page, 1400, 800);
    QToolButton* clear = page.findChild<QToolButton*>(QStringLiteral("clearResultButton"));
    QVERIFY(clear);
    QVERIFY(!clear->isVisible());
    QCOMPARE(clear->toolTip(), QStringLiteral("清除结果"));
    s.givePlan(boxvane::screens::testing::plan("装柜方案", {testing::simpleLoad("20GP", 3)}));
    // Checked without running the event loop: the page has to follow the store's change within the
    // call itself.
    QVERIFY(clear->isVisible());
    QCOMPARE(page.resultArea()->state(), ResultArea::State::plan);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(!s.store->plan());
    QVERIFY(!clear->isVisible());
    QCOMPARE(page.resultArea()->state(), ResultArea::State::empty);
  }

  // Hands the page a factory that counts its calls. The panel must be made once, end up inside the
  // setup card and survive later store notifications.
  void setupSlotTakesTheGivenPanel() {
    ShellStore s;
    s.load();
    int made = 0;
    PlanPage page(*s.store, [&made](boxvane::store::AppStore&, QWidget* parent) {
      ++made;
      auto* panel = new QWidget(parent);
      panel->setObjectName(QStringLiteral("fakeSetupPanel"));
      return panel;
    });
    show(page, 1400, 800);
    QCOMPARE(made, 1);
    QWidget* panel = page.findChild<QWidget*>(QStringLiteral("fakeSetupPanel"));
    QVERIFY(panel);
    QVERIFY(page.setupCard()->isAncestorOf(panel));
    QVERIFY(panel->isVisible());
    s.store->clearResult();  // notifications do not make it again
    QCOMPARE(made, 1);
  }
};

QTEST_MAIN(PlanPageTest)
#include "plan_page_test.moc"
