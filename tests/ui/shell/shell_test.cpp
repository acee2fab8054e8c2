// The navigation shell: rail or bottom bar by window width, the rail's
// expand and delayed collapse, and switching pages.

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QPointer>
#include <QTest>

#include "screens/shell/bottom_nav_bar.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/nav_item.h"
#include "screens/shell/nav_rail.h"
#include "screens/shell/page_index.h"
#include "screens/shell/plan_page.h"
#include "screens/widgets/hidden_render.h"
#include "screens/widgets/theme.h"
#include "tests/ui/shell/shell_fixtures.h"

using namespace boxvane::screens;
using boxvane::screens::testing::ShellStore;

namespace {

// Timers that fire when the test says so; the latest started one is at hand.
struct ManualTimers {
  // Not owned: whoever called the factory holds the timers. Once a rail or shell is gone these
  // pointers may dangle, so ask pendingWith() only while the owners live.
  std::vector<ManualOneShotTimer*> made;
  TimerFactory factory() {
    // The factory keeps a pointer to this struct, so the struct has to outlive the shell. The
    // tests declare it first for that reason.
    return [this] {
      auto timer = std::make_unique<ManualOneShotTimer>();
      made.push_back(timer.get());
      return timer;
    };
  }
  // Returns the earliest made timer that is both running and set to this interval, or null. The
  // tests use null as proof that a timer was cancelled or never started.
  ManualOneShotTimer* pendingWith(int interval) const {
    for (ManualOneShotTimer* t : made) {
      if (t->pending() && t->interval() == interval) return t;
    }
    return nullptr;
  }
};

ShellPages labelledPages() {
  ShellPages pages;
  for (int i = 0; i < kPageCount; ++i) {
    // The index is captured by value, since the builder runs long after the loop has ended. The
    // object name is how a test tells which page is shown.
    pages[static_cast<std::size_t>(i)] = [i](QWidget* parent) {
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("testPage_%1").arg(i));
      return page;
    };
  }
  return pages;
}

// Sends the event straight to one widget without moving the pointer. Enter events do not travel to
// the parent, so entering an item does not enter the rail around it.
void enter(QWidget* widget) {
  QEnterEvent event(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
  QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

// Shows the window and waits until it is exposed, so that the sizes the tests read come from a
// finished layout. A failed QVERIFY returns from this helper only; the calling test goes on,
// already marked as failed.
void settle(QWidget* window) {
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QApplication::processEvents();
}

}  // namespace

// Each slot builds its own index and shell, so no page or rail state carries over. The index is
// declared before the shell, which works on it, and is therefore destroyed after it.
class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Keep the pointer off the windows, so that showing one is no entry.
    QCursor::setPos(4000, 4000);
  }

  void windowWidthChoosesRailOrBottomBar() {
    // 899 and 900 sit on either side of the switch: the rail starts at exactly 900.
    const struct {
      int width;
      bool rail;
    } cases[] = {{600, false}, {899, false}, {900, true}, {1400, true}};
    for (const auto& c : cases) {
      PageIndex index;
      MainShell shell(index, labelledPages(), {qtTimers(), 0});
      shell.resize(c.width, 700);
      settle(&shell);
      QCOMPARE(shell.rail() != nullptr, c.rail);
      QCOMPARE(shell.bottomBar() != nullptr, !c.rail);
      // Searches the widget tree as well, so a bar that is no longer reported but still a child of
      // the shell would be caught.
      QCOMPARE(shell.findChild<QWidget*>(QStringLiteral("bottomNavBar")) != nullptr, !c.rail);
      if (c.rail) {
        QVERIFY(!shell.rail()->expanded());
        QCOMPARE(shell.rail()->width(), kRailCollapsedWidth);
      }
    }
  }

  void wideningAShownWindowShowsTheRail() {
    // The real window is shown narrow (or not yet laid out) and then grows.
    applyTheme(*qApp, false);
    PageIndex index;
    MainShell shell(index, labelledPages(), {qtTimers(), 0});
    shell.resize(600, 700);
    settle(&shell);
    // A child created under a parent that is already visible stays hidden until it is shown
    // itself. That is why the checks below ask for isVisible() and not only for a pointer.
    shell.resize(1280, 700);
    QApplication::processEvents();
    QVERIFY(shell.rail() != nullptr);
    QVERIFY(shell.rail()->isVisible());
    QVERIFY(shell.rail()->x() < 10);
    shell.resize(600, 700);
    QApplication::processEvents();
    QVERIFY(shell.bottomBar() != nullptr);
    QVERIFY(shell.bottomBar()->isVisible());
  }

  void drawingWhileHiddenThenShowingKeepsTheRail() {
    // The program draws its first frame into an image while the window is
    // still hidden and shows the window afterwards; the rail, made on the way,
    // must paint like any other.
    PageIndex index;
    MainShell shell(index, labelledPages(), {qtTimers(), 0});
    shell.resize(1280, 720);
    // This has to come before settle(): the case under test is a rail created while the window has
    // never been shown.
    const QImage first = renderHidden(shell);
    settle(&shell);
    QVERIFY(shell.rail() != nullptr);
    QVERIFY(shell.rail()->isVisible());
    const QColor primary = coloursOf(&shell).primary;
    // A point of the product tile (the rail's 8 px margin and the tile's 9 px
    // inset) left of its white symbol.
    const QPoint tile(8 + 9 + 3, 16 + 17);
    // The point is (20, 33). It is checked in the hidden picture and again in the shown window,
    // because a rail could paint correctly in one and not in the other.
    QCOMPARE(first.pixelColor(tile).rgb(), primary.rgb());
    QCOMPARE(shell.grab().toImage().pixelColor(tile).rgb(), primary.rgb());
  }

  void railExpandsAtOnceAndCollapsesTwoSecondsAfterLeaving() {
    ManualTimers timers;
    PageIndex index;
    MainShell shell(index, labelledPages(), {timers.factory(), 0});
    shell.resize(1200, 700);
    settle(&shell);
    NavRail* rail = shell.rail();
    QVERIFY(rail);

    enter(rail);
    QVERIFY(rail->expanded());
    QCOMPARE(rail->width(), kRailExpandedWidth);
    QVERIFY(!rail->collapsePending());

    leave(rail);
    QVERIFY(rail->expanded());
    // Leaving only starts the timer; the rail stays open until it fires. fire() stands in for the
    // two seconds, so the test does not wait.
    ManualOneShotTimer* collapse = timers.pendingWith(kRailCollapseMs);
    QVERIFY(collapse);
    QCOMPARE(kRailCollapseMs, 2000);
    collapse->fire();
    QVERIFY(!rail->expanded());
    QCOMPARE(rail->width(), kRailCollapsedWidth);
  }

  void reenteringWithinTheDelayKeepsTheRailOpen() {
    ManualTimers timers;
    PageIndex index;
    MainShell shell(index, labelledPages(), {timers.factory(), 0});
    shell.resize(1200, 700);
    settle(&shell);
    NavRail* rail = shell.rail();
    enter(rail);
    leave(rail);
    QVERIFY(timers.pendingWith(kRailCollapseMs));
    enter(rail);
    // Coming back must stop the timer itself. Were it left running, the rail would close under the
    // pointer when it fired.
    QVERIFY(!timers.pendingWith(kRailCollapseMs));
    QVERIFY(rail->expanded());
  }

  void tappingARailItemExpandsAndSelects() {
    ManualTimers timers;
    PageIndex index;
    MainShell shell(index, labelledPages(), {timers.factory(), 0});
    shell.resize(1200, 700);
    settle(&shell);
    auto* item = shell.findChild<NavItem*>(QStringLiteral("navRailItem_3"));
    QVERIFY(item);
    // No enter() comes first, so the click has to open the rail as well as choose the page.
    QTest::mouseClick(item, Qt::LeftButton);
    QVERIFY(shell.rail()->expanded());
    QCOMPARE(index.value(), 3);
    QVERIFY(item->selected());
    QVERIFY(!shell.rail()->item(0)->selected());
  }

  void collapsedRailShowsTooltipsAfter350ms() {
    ManualTimers timers;
    PageIndex index;
    MainShell shell(index, labelledPages(), {timers.factory(), 0});
    shell.resize(1200, 700);
    settle(&shell);
    NavItem* item = shell.rail()->item(1);
    enter(item);  // onto the item alone: the rail itself is still collapsed
    QVERIFY(timers.pendingWith(kRailToolTipMs));
    QCOMPARE(kRailToolTipMs, 350);
    leave(item);
    QVERIFY(!timers.pendingWith(kRailToolTipMs));

    // Order matters: entering the rail expands it, and only then is the item entered. The same
    // item that started the timer above must now start none.
    enter(shell.rail());
    enter(item);
    QVERIFY(!timers.pendingWith(kRailToolTipMs));  // expanded rails show their labels
  }

  void narrowingTheWindowDiscardsTheRailAndItsTimer() {
    ManualTimers timers;
    PageIndex index;
    MainShell shell(index, labelledPages(), {timers.factory(), 0});
    shell.resize(1200, 700);
    settle(&shell);
    // A QPointer turns null when its widget is deleted, which is how the test can see that the
    // rail is gone and not merely hidden.
    QPointer<NavRail> rail = shell.rail();
    enter(rail);
    leave(rail);
    QVERIFY(timers.pendingWith(kRailCollapseMs));
    // 800 is below the 900 limit, so the rail goes while its collapse is still pending. Its timers
    // may go with it, so pendingWith() is not asked again after this.
    shell.resize(800, 700);
    QApplication::processEvents();
    QVERIFY(!rail);
    QVERIFY(shell.bottomBar());
    shell.resize(1000, 700);
    QApplication::processEvents();
    QVERIFY(shell.rail());
    QVERIFY(!shell.rail()->expanded());  // a new rail starts collapsed
  }

  void destinationsReplaceThePage() {
    PageIndex index;
    MainShell shell(index, labelledPages(), {qtTimers(), 0});
    shell.resize(800, 700);
    settle(&shell);
    // Held as a QPointer so that the deletion of the page can be checked after the switch.
    QPointer<QWidget> first = shell.currentPage();
    QCOMPARE(first->objectName(), QStringLiteral("testPage_0"));
    QTest::mouseClick(shell.findChild<NavItem*>(QStringLiteral("bottomNavItem_1")),
                      Qt::LeftButton);
    QCOMPARE(index.value(), 1);
    QCOMPARE(shell.currentPage()->objectName(), QStringLiteral("testPage_1"));
    QVERIFY(!first);  // the page that was left is discarded
    QVERIFY(shell.bottomBar()->item(1)->selected());

    index.set(0);  // any code may switch pages
    QCOMPARE(shell.currentPage()->objectName(), QStringLiteral("testPage_0"));
  }

  void missingPagesLeaveAnEmptySlot() {
    PageIndex index;
    // ShellPages{} holds no builders. The shell must still produce a page, an empty widget named
    // after its index, so that currentPage() is not null.
    MainShell shell(index, ShellPages{}, {qtTimers(), 0});
    shell.resize(800, 700);
    settle(&shell);
    index.set(2);
    QVERIFY(shell.currentPage());
    QCOMPARE(shell.currentPage()->objectName(), QStringLiteral("page_2"));
    QVERIFY(shell.currentPage()->children().isEmpty());
  }

  void openRailNarrowsThePlanBodyBy92() {
    ShellStore s;
    s.load();
    ManualTimers timers;
    PageIndex index;
    ShellPages pages;
    // The page works on the store inside s by reference. s is declared before the shell, so the
    // store is still there when the shell deletes the page.
    pages[kPlanPage] = [&s](QWidget* parent) { return new PlanPage(*s.store, {}, parent); };
    MainShell shell(index, pages, {timers.factory(), 0});
    // A body of 1011 px with the rail collapsed (1080 - 68 - 1).
    shell.resize(1080, 760);
    settle(&shell);
    auto* page = qobject_cast<PlanPage*>(shell.currentPage());
    QVERIFY(page);
    const int collapsed = page->body()->width();
    QCOMPARE(collapsed, 1080 - kRailCollapsedWidth - 1);
    QVERIFY(page->sideBySide());
    enter(shell.rail());
    // Lets the layout pass the rail's new width on to the page before it is measured.
    QApplication::processEvents();
    // The body shrinks from 1011 to 919 px, and the limit for showing the plan side by side lies
    // between the two. Opening the rail is therefore enough to change the page's arrangement.
    QCOMPARE(page->body()->width(), collapsed - 92);
    QVERIFY(!page->sideBySide());
  }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
