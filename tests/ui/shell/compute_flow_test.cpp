// A computation end to end through the real worker, with the app's UI
// executor: the job runs on a background thread and the plan arrives in the
// result area through Qt's event loop.

#include <QApplication>
#include <QTest>

#include "model/box_type.h"
#include "screens/shell/qt_ui_executor.h"
#include "screens/shell/result_area.h"
#include "screens/shell/result_panel.h"
#include "store/app_store.h"
#include "store/worker_compute_runner.h"
#include "tests/storage/test_folder.h"

using namespace boxvane;
using namespace boxvane::screens;

namespace {

BoxType carton() {
  BoxType::Fields f;
  f.id = "box_1";
  f.name = "纸箱";
  f.realLengthMm = 600;
  f.realWidthMm = 400;
  f.realHeightMm = 400;
  f.grossWeightKg = 18;
  return BoxType(f);
}

struct LiveStore {
  boxvane::testing::ProfileFolder files;
  store::InlineExecutor io;
  QtUiExecutor ui;
  std::unique_ptr<store::AppStore> store =
      std::make_unique<store::AppStore>(files.folder, io, ui);

  LiveStore() {
    store::installWorkerComputeRunner(*store);
    store::LoadedState state;
    state.boxes = {carton()};
    state.selectedIds = {"box_1"};
    store->finishLoading(std::move(state));
    store->setQuantity("box_1", 20);
  }
};

}  // namespace

class ComputeFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void aPlanArrivesOnTheUiThread() {
    LiveStore live;
    ResultArea area(*live.store);
    area.show();
    QCOMPARE(area.state(), ResultArea::State::empty);
    live.store->compute();
    QVERIFY(live.store->computing());
    QCOMPARE(area.state(), ResultArea::State::busy);
    QTRY_VERIFY_WITH_TIMEOUT(!live.store->computing(), 30000);
    QVERIFY2(!live.store->error(), live.store->error().value_or("").c_str());
    QVERIFY(live.store->plan());
    QVERIFY(!live.store->plan()->containers().empty());
    QCOMPARE(area.state(), ResultArea::State::plan);
    QVERIFY(area.panel()->planCount() >= 1);
  }

  void aSecondComputeWhileOneRunsDoesNothing() {
    LiveStore live;
    int notifications = 0;
    auto subscription = live.store->subscribe([&notifications] { ++notifications; });
    live.store->compute();
    live.store->compute();
    QCOMPARE(notifications, 1);  // only the first start
    QTRY_VERIFY_WITH_TIMEOUT(!live.store->computing(), 30000);
  }

  void anAnswerAfterTheStoreIsGoneIsDropped() {
    auto live = std::make_unique<LiveStore>();
    live->store->compute();
    // The store (and with it the runner, which waits for its worker) goes
    // first; the answer queued for the UI thread must find nothing to touch.
    live->store.reset();
    QApplication::processEvents();
    live.reset();
    QApplication::processEvents();
  }
};

QTEST_MAIN(ComputeFlowTest)
#include "compute_flow_test.moc"
