// The centre-of-gravity row: where the marker's dot is painted, the figures
// and the warning.

#include "weight_balance_view_test.h"

#include <QLabel>
#include <QTest>

#include "views/balance_marker.h"
#include "views/weight_balance_view.h"
#include "views_fixtures.h"

namespace boxvane::views::uitest {
namespace {

// A dot at the middle of a 6000 x 2400 hold: two equal boxes at the two ends,
// centred across, on the floor.
std::shared_ptr<const ContainerLoad> balancedLoad() {
  return makeLoad(6000, 2400, 2400, {{"a", 0, 700, 0, 1000, 1000, 1000},
                                     {"a", 5000, 700, 0, 1000, 1000, 1000}});
}

// Everything at the closed end, on the low-y side.
std::shared_ptr<const ContainerLoad> lopsidedLoad() {
  return makeLoad(6000, 2400, 2400, {{"a", 0, 0, 0, 1000, 1000, 1000}});
}

bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

void WeightBalanceViewTest::dotSitsAtTheCentreOfGravity() {
  const QRectF area(0, 0, 200, 100);
  const QRectF outline = balanceOutline(area, 6000, 2400);
  // 6000 x 2400: 200 x 80, centred in the area.
  QCOMPARE(outline, QRectF(0, 10, 200, 80));
  const QPointF middle = balanceDotPosition(outline, CentreOfGravity{3000, 1200, 500, 50, 50, 20});
  QCOMPARE(middle, QPointF(100, 50));
  const QPointF corner = balanceDotPosition(outline, CentreOfGravity{0, 0, 0, 0, 0, 0});
  QCOMPARE(corner, QPointF(0, 90));  // closed end, low-y side: left, bottom

  QImage image(200, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const BalanceMarkerColours colours{Qt::black, Qt::blue, QColor(0, 160, 0), Qt::red};
  const WeightDistribution d = weightDistribution(*balancedLoad());
  paintBalanceMarker(painter, area, 6000, 2400, d, colours);
  painter.end();
  saveSnapshot(image, "balance_marker");
  QVERIFY(near(image.pixelColor(100, 50), QColor(0, 160, 0)));
  QVERIFY(!near(image.pixelColor(40, 30), QColor(0, 160, 0)));
}

void WeightBalanceViewTest::offBalanceShowsTheWarningWithItsReasons() {
  WeightBalanceView view;
  view.resize(600, 40);
  view.show();
  view.setLoad(lopsidedLoad());
  QVERIFY(view.distribution().offBalance());
  QVERIFY(view.warningLabel()->isVisible());
  QCOMPARE(view.warningLabel()->text(), QStringLiteral("重心偏移"));
  QVERIFY(view.warningLabel()->toolTip().contains(QStringLiteral("柜里一半重 100.0%")));
  QVERIFY(view.figuresText().contains(QStringLiteral("重心 长 8.3%")));

  view.setLoad(balancedLoad());
  QVERIFY(!view.warningLabel()->isVisible());
  QVERIFY(view.figuresText().contains(QStringLiteral("柜里 50.0% · 柜门 50.0%")));
  saveSnapshot(view, "weight_balance_row");
}

void WeightBalanceViewTest::aLoadWithoutWeightShowsNoDot() {
  WeightBalanceView view;
  view.show();
  view.setLoad(makeLoad(6000, 2400, 2400, {}));
  QVERIFY(!view.distribution().centre);
  QVERIFY(view.figuresText().startsWith(QStringLiteral("无重量数据")));
  QVERIFY(!view.warningLabel()->isVisible());
  view.setLoad(nullptr);
  QVERIFY(!view.distribution().centre);
}

void WeightBalanceViewTest::rowFitsANarrowPanel() {
  // The figures give way first: the label, marker and warning keep their size.
  WeightBalanceView view;
  view.resize(320, 40);
  view.show();
  view.setLoad(lopsidedLoad());
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QVERIFY(view.sizeHint().height() <= 40);
  QCOMPARE(view.marker()->width(), 96);
  const QRect warning = view.warningLabel()->geometry();
  QVERIFY(warning.right() <= view.width());
  QVERIFY(warning.left() > view.marker()->geometry().right());
}

}  // namespace boxvane::views::uitest
