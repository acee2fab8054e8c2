/*
 * Drives a shown StepsView through its named buttons, its tiles and its playback timer, then
 * checks the selected step, the captions and what the 3D painter is given to draw. Timer signals
 * are fired by hand, so playback tests step through a load without waiting out the real period.
 * Selection counts from 0, with -1 for no step, while tile names, tooltips and captions count from
 * 1. Most cases use fiveStepLoad, whose five steps hold two boxes each, so step k ends at box 2k.
 */
#include "steps_view_test.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include "views/load_canvas.h"
#include "views/load_view_3d.h"
#include "views/step_list.h"
#include "views/step_tile.h"
#include "views/steps_view.h"
#include "views_fixtures.h"

namespace boxvane::views::uitest {
namespace {

// Searches the whole tree below root, so a widget is found however deeply the layout nests it. A
// wrong name or type ends the run through qFatal: QVERIFY here would only leave this helper and
// hand the caller a null pointer.
template <typename T>
T* child(QWidget& root, const char* name) {
  T* found = root.findChild<T*>(name);
  if (!found) qFatal("no widget named %s", name);
  return found;
}

void click(StepsView& view, const char* button) {
  QTest::mouseClick(child<QToolButton>(view, button), Qt::LeftButton);
}

// Sizes the view before it gets its load and is shown, so the first layout already uses the wanted
// width. The default of 1000 is above the 900 at which arrangesByWindowWidth expects the
// side-by-side layout.
struct ShownSteps {
  StepsView view;
  explicit ShownSteps(std::shared_ptr<const ContainerLoad> load, int width = 1000) {
    view.resize(width, 700);
    view.setLoad(std::move(load));
    view.show();
  }
  int selected() const { return view.playback().selectedStep(); }
  // Fires the playback timer as one period passing would.
  void tick() { QVERIFY(QMetaObject::invokeMethod(view.playbackTimer(), "timeout")); }
};

// Box sequence numbers the 3D view is told to show. The pointer is null while no step is selected,
// so test it before reading the set.
std::shared_ptr<const SequenceSet> shownSequences(const StepsView& view) {
  return view.loadView()->canvas()->painter()->inputs().visibleSequences;
}

}  // namespace

void StepsViewTest::playbackRunsToTheLastStepAndRestarts() {
  ShownSteps s(fiveStepLoad());
  QCOMPARE(s.view.steps().size(), std::size_t{5});
  QCOMPARE(s.selected(), -1);
  click(s.view, "playButton");
  QCOMPARE(s.selected(), 0);  // step 1 at once
  QVERIFY(s.view.playbackTimer()->isActive());
  QCOMPARE(s.view.playbackTimer()->interval(), 1100);
  QCOMPARE(child<QToolButton>(s.view, "playButton")->text(), QString("暂停"));
  // Four ticks go from index 0 to 4, and playback still counts as running on the last step, so
  // that step gets a full period on screen too.
  for (int expected = 1; expected < 5; ++expected) {
    s.tick();
    QCOMPARE(s.selected(), expected);
    QVERIFY(s.view.playback().playing());
  }
  s.tick();  // one period after the last step
  QVERIFY(!s.view.playback().playing());
  QVERIFY(!s.view.playbackTimer()->isActive());
  QCOMPARE(s.selected(), 4);
  QCOMPARE(child<QToolButton>(s.view, "playButton")->text(), QString("播放"));
  // Play at the last step starts over from index 0, unlike play in the middle, which
  // pauseKeepsTheStep shows going on from where it stood.
  click(s.view, "playButton");
  QCOMPARE(s.selected(), 0);
  QVERIFY(s.view.playbackTimer()->isActive());
}

void StepsViewTest::pauseKeepsTheStep() {
  ShownSteps s(fiveStepLoad());
  click(s.view, "playButton");
  s.tick();
  // The play button is a toggle: this second click pauses at index 1, where the single tick left
  // the selection.
  click(s.view, "playButton");
  QVERIFY(!s.view.playbackTimer()->isActive());
  QCOMPARE(s.selected(), 1);
  click(s.view, "playButton");
  QCOMPARE(s.selected(), 1);  // resumes from a middle step
}

void StepsViewTest::previousOnTheFirstStepClearsTheSelection() {
  ShownSteps s(fiveStepLoad());
  auto* previous = child<QToolButton>(s.view, "previousStepButton");
  QCOMPARE(previous->toolTip(), QString("上一步"));
  click(s.view, "firstStepButton");
  QCOMPARE(s.selected(), 0);
  // Stepping back from index 0 gives -1 and does not wrap to the end. With no selection the
  // painter gets no sequence set at all, rather than an empty one.
  click(s.view, "previousStepButton");
  QCOMPARE(s.selected(), -1);
  QVERIFY(!shownSequences(s.view));
  click(s.view, "lastStepButton");
  QCOMPARE(s.selected(), 4);
  // Next on the last step stays at index 4, the counterpart of the limit at the front.
  click(s.view, "nextStepButton");
  QCOMPARE(s.selected(), 4);
  QCOMPARE(child<QToolButton>(s.view, "lastStepButton")->toolTip(), QString("跳到第 5 步"));
  QCOMPARE(child<QToolButton>(s.view, "firstStepButton")->toolTip(), QString("回到第 1 步"));
}

void StepsViewTest::laterStepsAreMarkedAndHidden() {
  ShownSteps s(fiveStepLoad());
  // From no selection, three clicks pass through indexes 0 and 1 to 2.
  for (int i = 0; i < 3; ++i) click(s.view, "nextStepButton");
  QCOMPARE(s.selected(), 2);  // step 3 of 5
  const auto& tiles = s.view.stepList()->tiles();
  const bool later[] = {false, false, false, true, true};
  for (int i = 0; i < 5; ++i) QCOMPARE(tiles[i]->isLater(), later[i]);
  QVERIFY(tiles[2]->isSelected());
  const auto shown = shownSequences(s.view);
  QVERIFY(shown);
  // Steps 1 to 3 hold two boxes each and makeLoad numbers boxes from 1 in list order, so sequences
  // 1 to 6 are shown and 7 to 10 are held back.
  QCOMPARE(*shown, (SequenceSet{1, 2, 3, 4, 5, 6}));
  QVERIFY(s.view.loadView()->canvas()->painter()->inputs().hideOthers);
  saveSnapshot(s.view, "steps_view_step3");
}

void StepsViewTest::tappingATileTogglesIt() {
  ShownSteps s(fiveStepLoad());
  // The same tile pointer is clicked twice and read afterwards, so the test relies on a selection
  // change leaving the tile objects in place.
  StepTile* tile = s.view.stepList()->tiles()[3];
  QCOMPARE(tile->objectName(), QString("stepTile4"));
  QTest::mouseClick(tile, Qt::LeftButton);
  QCOMPARE(s.selected(), 3);
  QTest::mouseClick(tile, Qt::LeftButton);
  QCOMPARE(s.selected(), -1);
  // The step is one column: 1 box along, 1 across and 2 high.
  QCOMPARE(tile->chips()[2].text, QString("阵列 1 × 1 × 2"));
}

void StepsViewTest::captionsFollowTheSelection() {
  ShownSteps s(fiveStepLoad());
  auto* caption = child<QLabel>(s.view, "playbackCaption");
  auto* loaded = child<QLabel>(s.view, "loadedCount");
  auto* progress = child<QProgressBar>(s.view, "playbackProgress");
  QCOMPARE(caption->text(), QString("共 5 步 · 未选择"));
  QCOMPARE(loaded->text(), QString("已装 0 / 10 件"));
  QCOMPARE(progress->value(), 0);
  click(s.view, "nextStepButton");
  click(s.view, "nextStepButton");
  QCOMPARE(caption->text(), QString("第 2 / 5 步"));
  QCOMPARE(loaded->text(), QString("已装 4 / 10 件"));
  // Two of five steps are done. The expected value uses the bar's own maximum with integer
  // division, multiplying first, so the test does not depend on the bar's scale.
  QCOMPARE(progress->value(), progress->maximum() * 2 / 5);
}

void StepsViewTest::emptyLoadShowsTheNoCargoText() {
  ShownSteps s(makeLoad(6000, 2400, 2400, {}));
  auto* text = child<QLabel>(s.view, "stepsEmptyText");
  QVERIFY(text->isVisible());
  QCOMPARE(text->text(), QString("本柜无货物"));
  QVERIFY(!child<QWidget>(s.view, "playbackBar")->isVisible());
  click(s.view, "playButton");  // hidden, but must not start anything
  QVERIFY(!s.view.playbackTimer()->isActive());
}

void StepsViewTest::newLoadStopsPlayback() {
  ShownSteps s(fiveStepLoad());
  click(s.view, "playButton");
  s.tick();
  // The new load has the same contents as the old one but is another object. Setting it still
  // stops the timer and drops the selection, here from index 1 to -1.
  s.view.setLoad(fiveStepLoad());
  QVERIFY(!s.view.playbackTimer()->isActive());
  QVERIFY(!s.view.playback().playing());
  QCOMPARE(s.selected(), -1);
  // Hiding the view cancels the timer too.
  click(s.view, "playButton");
  s.view.hide();
  QVERIFY(!s.view.playbackTimer()->isActive());
}

void StepsViewTest::arrangesByWindowWidth() {
  // The limit is tested from both sides: 900 px is still side by side, 899 px is stacked. Each
  // window must be exposed first, so that its layout has run before it is read.
  ShownSteps wide(fiveStepLoad(), 900);
  QVERIFY(QTest::qWaitForWindowExposed(&wide.view));
  QVERIFY(wide.view.isSideBySide());
  ShownSteps narrow(fiveStepLoad(), 899);
  QVERIFY(QTest::qWaitForWindowExposed(&narrow.view));
  QVERIFY(!narrow.view.isSideBySide());
  QCOMPARE(child<QWidget>(narrow.view, "stepsViewCard")->height(), 260);
  saveSnapshot(narrow.view, "steps_view_narrow");
  narrow.view.resize(1200, 700);
  // Polls while events are processed, since the new size may reach the layout only after resize()
  // has returned.
  QTRY_VERIFY(narrow.view.isSideBySide());
}

// Every tile is tall enough for its chips at the width it gets, wrapped
// onto more rows where the list is narrow (the array, cumulative and weight
// chips were once cut off under the second row).
void StepsViewTest::tilesShowAllTheirChips() {
  // The view inside a 1280-px window, as the result card holds it (side by
  // side with the 3D view), at a few card widths and a low height.
  for (const int width : {560, 745, 1000}) {
    // The window stays 1280 px wide while the view inside shrinks to 560. The view must still be
    // side by side, which shows that the window's width decides the arrangement and not the view's
    // own.
    QWidget window;
    window.resize(1280, 720);
    // Owned by the window, so each pass of the loop frees its view with it.
    auto* view = new StepsView(&window);
    view->setGeometry(0, 0, width, 300);
    view->setLoad(fiveStepLoad());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QVERIFY(view->isSideBySide());
    const auto tiles = view->findChildren<StepTile*>();
    QVERIFY(!tiles.isEmpty());
    for (StepTile* tile : tiles) {
      // heightForWidth is asked at the width the tile really got, as fewer pixels across can mean
      // more chip rows and so a taller tile.
      QVERIFY2(tile->height() >= tile->heightForWidth(tile->width()),
               qPrintable(QStringLiteral("%1 px wide: %2 < %3")
                              .arg(tile->width()).arg(tile->height())
                              .arg(tile->heightForWidth(tile->width()))));
      for (const QRectF& chip : tile->chipRects(tile->width())) {
        QVERIFY(chip.right() <= tile->width());
        QVERIFY(chip.bottom() <= tile->height());
      }
    }
  }
}

void StepsViewTest::finerStepsCutLargeSteps() {
  // One step of 60 boxes: two walls of 6 across x 5 high, placed wall by wall.
  std::vector<Box> boxes;
  // The nesting sets the loading order, because makeLoad numbers boxes as they come: across first,
  // then up, then along. Each value of ix is one wall of 5 x 6 = 30 boxes, 2400 mm wide and 2000
  // mm high.
  for (int ix = 0; ix < 2; ++ix)
    for (int iz = 0; iz < 5; ++iz)
      for (int iy = 0; iy < 6; ++iy) boxes.push_back({"a", ix * 400.0, iy * 400.0, iz * 400.0, 400, 400, 400});
  ShownSteps s(makeLoad(6000, 2400, 2400, boxes));
  QCOMPARE(s.view.steps().size(), std::size_t{1});
  QPushButton* toggle = child<QPushButton>(s.view, "finerStepsToggle");
  QCOMPARE(toggle->text(), QStringLiteral("细分步骤"));
  QVERIFY(toggle->isVisible());
  QTest::mouseClick(toggle, Qt::LeftButton);
  QVERIFY(s.view.finerSteps());
  QCOMPARE(s.view.steps().size(), std::size_t{2});
  // The running total on the second step covers both walls, so cutting the step loses no box.
  QCOMPARE(s.view.steps()[1].cumulativeCount, 60);
  QCOMPARE(s.selected(), -1);
  // Another container keeps the choice.
  s.view.setLoad(fiveStepLoad());
  QVERIFY(s.view.finerSteps());
  // The five columns of two boxes are not cut further, so the count stays 5 with finer steps on.
  QCOMPARE(s.view.steps().size(), std::size_t{5});
  QTest::mouseClick(toggle, Qt::LeftButton);
  QVERIFY(!s.view.finerSteps());
  // The toggle sits beside the playback bar, inside the view.
  QVERIFY(toggle->geometry().right() <= s.view.width());
  saveSnapshot(s.view, "steps_view_finer");
}

}  // namespace boxvane::views::uitest
